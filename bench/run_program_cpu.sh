#!/usr/bin/env bash
# Runs the real program under Xvfb (Qt's xcb platform) for a fixed time in each state and
# prints its share of one core (CPU time over wall time) and its resident memory:
#   idle     before a game, the window shown, sound and music off (a first start)
#   zoom1    playing at zoom 1 (a recorded 242-tick game, watched: the same frames as play)
#   zoom2    the same at zoom 2
#   music    idle with the music on, once the piece has been rendered (for memory; the peak
#            is the piece's rendering, with the soundfont SDL_SOUNDFONTS names, if any)
# usage: bash bench/run_program_cpu.sh [PROGRAM] [SECONDS] [RUNS]
# PROGRAM defaults to build/release/bin/dravik, SECONDS (per state) to 10; the playing states
# measure at most 9.5 s, as a watched game lasts 12.1 s. Each state runs RUNS times (3), each
# in a fresh settings folder, and its median run is printed: a shared machine's other work
# moves one run by a tenth either way (the X server's own share, the same work each run,
# shows by how much).
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:-build/release/bin/dravik}")
seconds=${2:-10}
runs=${3:-3}
# SDL's dummy device plays like a sound card (a thread that takes a block every few ms), so
# that the figures do not hang on the machine's sound; SDL_AUDIODRIVER picks another.
audio=${SDL_AUDIODRIVER:-dummy}
recording=$(realpath fuzz/corpus/recording_reader/played-242.dvr)

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do
  [[ -e /tmp/.X11-unix/X${display#:} ]] && break
  sleep 0.1
done

# The settings file of a state: the switches and the zoom, little-endian 32-bit values.
write_settings() { # FOLDER MUSIC ZOOM
  mkdir -p "$1/dravik"
  {
    printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tamberlyn\\DRAVIK2]\n'
    printf '"Music"=hex:%02x,00,00,00\n"Sound"=hex:00,00,00,00\n' "$2"
    printf '"Zoom"=hex:%02x,00,00,00\n' "$3"
  } >"$1/dravik/registry.reg"
}

# Nanoseconds on a CPU of every thread of PID (the scheduler's own count, finer than the
# clock ticks of /proc/PID/stat).
cpu_ns() { # PID
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ sum += $1 } END { printf "%.0f", sum }'
}

run_once() { # NAME MUSIC ZOOM SETTLE [ARGS...]
  local name=$1 music=$2 zoom=$3 settle=$4
  shift 4
  local home="$work/$name"
  write_settings "$home" "$music" "$zoom"
  XDG_DATA_HOME=$home HOME=$home QT_QPA_PLATFORM=xcb DISPLAY=$display SDL_AUDIODRIVER=$audio \
    "$program" "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep "$settle"
  local before start server_before
  before=$(cpu_ns "$pid")
  server_before=$(cpu_ns "$xvfb_pid")
  start=$(date +%s.%N)
  sleep "$seconds"
  local after end rss peak server_after
  after=$(cpu_ns "$pid")
  server_after=$(cpu_ns "$xvfb_pid")
  end=$(date +%s.%N)
  rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$pid/status")
  peak=$(awk '/^VmHWM/ { print $2 }' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v t=$((after - before)) -v x=$((server_after - server_before)) \
    -v s="$start" -v e="$end" -v r="$rss" -v p="$peak" 'BEGIN {
      printf "%-6s %7.2f %% of a core   %6.1f MB resident, %6.1f at the peak   (X server %5.2f %%)\n",
        n, 100 * t / 1e9 / (e - s), r / 1024, p / 1024, 100 * x / 1e9 / (e - s) }'
}

# The median of RUNS runs, by the share of a core.
measure() { # NAME MUSIC ZOOM SETTLE [ARGS...]
  for _ in $(seq "$runs"); do
    run_once "$@"
  done | sort -n -k2 | awk -v runs="$runs" 'NR == int((runs + 1) / 2)'
}

echo "program: $program, $seconds s per state, the median of $runs runs"
# Every measurement starts once the first look for controllers is over (2 s after the start):
# the rest of a game, which lasts minutes, has none. A watched game lasts 12.1 s.
measure idle 0 1 3
full=$seconds
seconds=$(awk -v s="$seconds" 'BEGIN { print (s > 9.5 ? 9.5 : s) }')
measure zoom1 0 1 2.5 --replay "$recording"
measure zoom2 0 2 2.5 --replay "$recording"
seconds=$full
# The piece is rendered first (a few seconds with a large soundfont).
measure music 1 1 8
