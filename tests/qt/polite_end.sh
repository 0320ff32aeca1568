#!/usr/bin/env bash
# dravik ended by the system as a logout, a closed terminal or Ctrl+C end it (SIGTERM, SIGHUP,
# SIGINT) ends as Exit and Yes do: its settings are saved and its exit status is 0. When
# that save fails, standard error says so, no box waits for a player who is gone, and the
# exit status is 3.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT

# Starts the game on the offscreen platform; it has read its settings, and so handles the
# signals, once the lock beside them stands.
start() {
  XDG_DATA_HOME=$home QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
    "$program" </dev/null 2>"$home/err" &
  pid=$!
  for _ in $(seq 200); do
    [[ -e $home/dravik/registry.reg.lock ]] && return
    kill -0 "$pid" 2>/dev/null || fail "the game ended at its start: $(cat "$home/err")"
    sleep 0.05
  done
  fail "the game read no settings"
}

# Sends the signal, then waits a bounded time for the end; the status of that end.
end_with() {
  kill -"$1" "$pid"
  for _ in $(seq 600); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill -KILL "$pid"
    fail "$1: the game did not end"
  fi
  wait "$pid"
}

for signal in TERM HUP INT; do
  rm -rf "$home/dravik"
  start
  end_with "$signal"
  status=$?
  [[ $status -eq 0 ]] || fail "$signal: exit status $status: $(cat "$home/err")"
  grep -q '^"Sound"=hex:00,00,00,00' "$home/dravik/registry.reg" 2>/dev/null ||
    fail "$signal: the settings were not saved"
done

# A folder where the settings file should be: the game leaves it alone, and cannot save.
rm -rf "$home/dravik"
mkdir -p "$home/dravik/registry.reg"
start
end_with TERM
status=$?
[[ $status -eq 3 ]] || fail "failed save: exit status $status"
grep -q '^dravik: the scores and settings of this run could not be saved: ' "$home/err" ||
  fail "failed save: not said on standard error: $(cat "$home/err")"
echo "a polite end: ok"
