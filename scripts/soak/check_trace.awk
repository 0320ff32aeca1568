# Checks a dravik-sim trace line by line and stops at the first line that breaks a rule of
# the game: ticks counted one by one; a known state and speed; the ship, both sweepers and
# every rock within 0..288; rockCount equal to the rocks listed, 1 to 101; only known cues.
# With -v ticks=N the trace must also hold exactly N lines. Ends with a summary.
# awk [-v ticks=N] -f check_trace.awk TRACE
function fail(why) {
  printf "soak: trace line %d: %s\n  %s\n", NR, why, substr($0, 1, 400) > "/dev/stderr"
  failed = 1
  exit 1
}
# The text that follows "name": on this line.
function after(name,   at) {
  at = index($0, "\"" name "\":")
  if (at == 0) {
    fail("no \"" name "\"")
  }
  return substr($0, at + length(name) + 3)
}
function number(name,   text) {
  text = after(name)
  if (!match(text, /^-?[0-9]+/)) {
    fail(name " is not a number")
  }
  return substr(text, 1, RLENGTH) + 0
}
function within(value, what) {
  if (value < 0 || value > 288) {
    fail(what " " value " is outside 0..288")
  }
}
function position(name,   text, xy) {
  text = after(name)
  if (!match(text, /^\[-?[0-9]+,-?[0-9]+\]/)) {
    fail(name " is not [x,y]")
  }
  split(substr(text, 2, RLENGTH - 2), xy, ",")
  within(xy[1] + 0, name " x")
  within(xy[2] + 0, name " y")
}
function checkRocks(count,   text, list, rock, listed) {
  text = after("rocks")
  if (!match(text, /^\[(\[-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+,-?[0-9]+\],?)*\]/)) {
    fail("rocks is not a list of [x,y,dx,dy,age]")
  }
  list = substr(text, 2, RLENGTH - 2)
  listed = 0
  while (match(list, /\[[-0-9,]*\]/)) {
    split(substr(list, RSTART + 1, RLENGTH - 2), rock, ",")
    listed++
    within(rock[1] + 0, "rock " listed " x")
    within(rock[2] + 0, "rock " listed " y")
    if (rock[5] + 0 < 0) {
      fail("rock " listed " has a negative age")
    }
    list = substr(list, RSTART + RLENGTH)
  }
  if (listed != count) {
    fail("rockCount is " count " but " listed " rocks are listed")
  }
}
function checkCues(   text, list, cue, n, i) {
  text = after("cues")
  if (!match(text, /^\[[^\]]*\]/)) {
    fail("cues is not a list")
  }
  list = substr(text, 2, RLENGTH - 2)
  n = split(list, cue, ",")
  for (i = 1; i <= n; i++) {
    if (cue[i] == "\"boom\"") {
      crashes++
    } else if (cue[i] != "\"pop\"" && cue[i] != "\"swish\"") {
      fail("unknown cue " cue[i])
    }
  }
}
{
  tick = number("tick")
  if (NR > 1 && tick != lastTick + 1) {
    fail("tick " tick " follows tick " lastTick)
  }
  lastTick = tick
  state = number("state")
  if (state < 0 || state > 2) {
    fail("unknown state " state)
  }
  speed = number("speed")
  if (speed != 3 && speed != 7 && speed != 12) {
    fail("unknown speed " speed)
  }
  position("ship")
  position("trail5")
  position("trail9")
  count = number("rockCount")
  if (count < 1 || count > 101) {
    fail("rockCount " count " is outside 1..101")
  }
  checkRocks(count)
  checkCues()
  if (count > mostRocks) {
    mostRocks = count
  }
}
END {
  if (failed) {
    exit 1
  }
  if (ticks != "" && NR != ticks + 0) {
    printf "soak: the trace holds %d lines, not %d\n", NR, ticks > "/dev/stderr"
    exit 1
  }
  printf "soak: %d ticks checked, at most %d rocks at once, %d crashes\n", NR, mostRocks, crashes
}
