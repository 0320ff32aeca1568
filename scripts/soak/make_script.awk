# Writes a dravik-sim script of a given number of ticks, random but the same for the same
# seed: games started and stopped, arrows pressed and released, pauses, speed changes,
# short bursts of ticks and now and then a long run with the ship left alone.
# awk -v ticks=N -v seed=S -f make_script.awk
function pick(list, count) {
  return list[1 + int(rand() * count)]
}
BEGIN {
  srand(seed)
  split("left right up down", arrows, " ")
  split("3 7 12", speeds, " ")
  printf "# made by scripts/soak.sh: seed %d, %d ticks\n", seed, ticks
  print "new"
  made = 0
  while (made < ticks) {
    r = rand()
    if (r < 0.50) {
      n = 1 + int(rand() * 40)
    } else if (r < 0.51) {
      n = 1000 + int(rand() * 20000)
    } else {
      n = 0
      if (r < 0.82) {
        print (rand() < 0.5 ? "press " : "release ") pick(arrows, 4)
      } else if (r < 0.86) {
        print "new"
      } else if (r < 0.92) {
        print "pause"
      } else if (r < 0.97) {
        print "speed " pick(speeds, 3)
      } else {
        print "stop"
      }
    }
    if (n > 0) {
      if (made + n > ticks) {
        n = ticks - made
      }
      print "tick " n
      made += n
    }
  }
}
