#!/usr/bin/env bash
# dravik started while another copy holds the settings' lock, stopped in the middle of its
# save (as Ctrl+Z leaves it): the new copy waits a bounded time, says on standard error what
# it waited for, and plays; ended, it saves without waiting for ever either.
set -uo pipefail
program=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
home=$(mktemp -d)
holder=
trap '[[ -n $holder ]] && kill "$holder" 2>/dev/null; rm -rf "$home"' EXIT
mkdir -p "$home/dravik"

# The other copy: the byte of the lock file that a copy takes to change the settings, held
# as by a copy that was stopped while it saved.
python3 - "$home/dravik/registry.reg.lock" "$home/held" <<'PY' &
import fcntl, os, sys, time
fd = os.open(sys.argv[1], os.O_RDWR | os.O_CREAT, 0o600)
fcntl.lockf(fd, fcntl.LOCK_EX | fcntl.LOCK_NB, 1, 0)
open(sys.argv[2], "w").close()
time.sleep(600)
PY
holder=$!
for _ in $(seq 200); do
  [[ -e $home/held ]] && break
  sleep 0.05
done
[[ -e $home/held ]] || fail "the lock could not be held"

XDG_DATA_HOME=$home QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
  "$program" </dev/null 2>"$home/err" &
pid=$!
# Far longer than the wait: the game must have said why it waited, and be running.
for _ in $(seq 600); do
  grep -q 'this copy goes on without waiting' "$home/err" && break
  kill -0 "$pid" 2>/dev/null || fail "the game ended: $(cat "$home/err")"
  sleep 0.05
done
grep -q '^dravik: another copy of the game has been saving for more than .* (it holds .*registry.reg.lock' \
  "$home/err" || { kill -KILL "$pid"; fail "the game waits and says nothing: $(cat "$home/err")"; }

kill -TERM "$pid"
for _ in $(seq 600); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
if kill -0 "$pid" 2>/dev/null; then
  kill -KILL "$pid"
  fail "the game did not end while the other copy held the lock"
fi
wait "$pid"
status=$?
[[ $status -eq 0 ]] || fail "exit status $status: $(cat "$home/err")"
[[ -f $home/dravik/registry.reg ]] || fail "the settings were not saved"
echo "a stopped copy: ok"
