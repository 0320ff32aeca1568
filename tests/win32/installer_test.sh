#!/usr/bin/env bash
# The installer under wine, silently: it refuses a Windows older than 10 version 1607; it puts
# the stripped programs, the sounds, a README for Windows and the uninstaller in
# %LOCALAPPDATA%\Programs\DRAVIK with a Start-menu shortcut and a full Settings > Apps entry;
# while a copy of the game runs there, setup and uninstall change nothing (and say so in
# their exit code where they can: setup, and the uninstall that Settings > Apps and its tools
# run); and the uninstaller takes it all away again, shortcut, folder and all, however it is
# run. Its boxes speak the user's language where the game ships one (German and Japanese
# here), and English, as they always have, where it does not.
#
#   installer_test.sh SETUP_EXE
set -euo pipefail
setup=$1
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:?the tests run in one wine prefix}"
export WINEDEBUG=-all
local_data=$(winepath -u "$(wine cmd /c echo %LOCALAPPDATA% 2>/dev/null | tr -d '\r')")
menu=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
temporary=$(winepath -u "$(wine cmd /c echo %TEMP% 2>/dev/null | tr -d '\r')")
folder=$local_data/Programs/DRAVIK
shortcut="$menu/Microsoft/Windows/Start Menu/Programs/DRAVIK.lnk"
entry='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\DRAVIK'
work=$(mktemp -d)
running=
trap 'stop_running_copy; rm -rf "$work"' EXIT
failed=0
check() {
  if eval "$2"; then echo "ok   $1"; else echo "FAIL $1" >&2; failed=1; fi
}
status_of() {
  local status=0
  "$@" >/dev/null 2>&1 || status=$?
  echo "$status"
}
# The value of the program's Settings > Apps entry, or nothing.
entry_value() {
  wine reg query "$entry" /v "$1" 2>/dev/null | tr -d '\r' | awk -v name="$1" '$1 == name { $1 = $2 = ""; sub(/^ +/, ""); print }'
}
# The strings of a program's version resource, NAME=VALUE a line.
version_strings() {
  strings -el "$1" | awk 'previous ~ /^(CompanyName|LegalCopyright)$/ { print previous "=" $0 } { previous = $0 }'
}
# A copy of one of the installed programs, running: dravik.exe in wine's virtual desktop on a
# virtual X display of its own (a session of its own, ended whole), or dravik-sim.exe waiting
# on its script. Returns once the program runs.
start_running_copy() {
  local program=$1
  if [[ $program == dravik.exe ]]; then
    setsid xvfb-run -a -s "-screen 0 1024x768x24" \
      wine explorer /desktop=installer-test,800x600 "$folder/dravik.exe" >/dev/null 2>&1 &
    running=$!
  else
    rm -f "$work/script"
    mkfifo "$work/script"
    wine "$folder/dravik-sim.exe" <"$work/script" >/dev/null 2>&1 &
    running=$!
    exec 3>"$work/script"
  fi
  for _ in $(seq 100); do
    pgrep -f -- "$folder/$program" >/dev/null && break
    sleep 0.2
  done
  sleep 2
}
stop_running_copy() {
  if [[ -n $running ]]; then
    if [[ -e $work/script ]]; then
      exec 3>&-
      rm -f "$work/script"
    else
      kill -- -"$running" 2>/dev/null || true
    fi
    wait "$running" 2>/dev/null || true
    running=
    for _ in $(seq 50); do pgrep -f -- "$folder/" >/dev/null || break; sleep 0.2; done
  fi
}
uninstaller_gone() {
  # The uninstaller runs from a copy of itself and returns before it is done; run in place, it
  # leaves its own file and the folder to a helper that deletes them once it has ended.
  for _ in $(seq 300); do [[ -e $folder ]] || break; sleep 0.2; done
  [[ ! -e $folder && ! -e $shortcut ]]
}
# The entry's quiet uninstall, run as Windows runs a command line: "PROGRAM" ARGUMENTS.
quiet_uninstall() {
  local command program arguments
  command=$(entry_value QuietUninstallString)
  [[ $command =~ ^\"([^\"]+)\"\ (.*)$ ]] || return 99
  program=${BASH_REMATCH[1]}
  read -r -a arguments <<<"${BASH_REMATCH[2]}"
  wine "$program" "${arguments[@]}"
}

# Wine speaks the language of LANG, when the system has that locale: the test makes its own
# from the system's locale sources (LOCPATH), so that no system setting changes.
mkdir -p "$work/locales"
for locale in de_DE ja_JP; do
  localedef -i "$locale" -f UTF-8 "$work/locales/$locale.UTF-8" >/dev/null 2>&1 || true
done
# Runs a program as a player would, with LANG=LANGUAGE, in a virtual desktop on a virtual X
# display of its own, until a window shows the text WAITED_FOR (as wine's trace writes it);
# leaves in $work/texts wine's trace of every text its windows were given.
run_in_language() {
  local language=$1 waited_for=$2 pid
  shift 2
  LOCPATH=$work/locales LANG=$language WINEDEBUG=+win setsid xvfb-run -a -s "-screen 0 1024x768x24" \
    wine explorer /desktop=languages,800x600 "$@" >"$work/texts" 2>&1 &
  pid=$!
  for _ in $(seq 150); do
    grep -aqF -- "$waited_for" "$work/texts" && break
    sleep 0.2
  done
  sleep 0.5
  kill -- -"$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
}
shown() {
  python3 "$here/window_texts.py" "$work/texts" "$1"
}

# Wine here stands for Windows 7 unless told otherwise, per program.
windows_version() {
  wine reg add "HKCU\\Software\\Wine\\AppDefaults\\$1" /v Version /d "$2" /f >/dev/null 2>&1
}
cp "$setup" "$work/old-windows-setup.exe"
windows_version old-windows-setup.exe win7
windows_version "$(basename "$setup")" win10
check "setup refuses Windows 7 and ends with 2" '[[ $(status_of wine "$work/old-windows-setup.exe" /S) == 2 ]]'
check "and installs nothing there" '[[ ! -e $folder ]]'
# The box setup shows there, in the user's language or in English.
while IFS='|' read -r language refusal; do
  run_in_language "$language" "Windows 11" "$work/old-windows-setup.exe"
  check "setup's refusal of Windows 7 in $language" 'shown "$refusal"'
done <<'END'
C|DRAVIK needs Windows 10 version 1607 or later, or Windows 11.
de_DE.UTF-8|DRAVIK braucht Windows 10 Version 1607 oder neuer oder Windows 11.
ja_JP.UTF-8|DRAVIK には Windows 10 バージョン 1607 以降、または Windows 11 が必要です。
END
check "and it installed nothing" '[[ ! -e $folder ]]'

check "setup ends with 0" '[[ $(status_of wine "$setup" /S) == 0 ]]'
wineserver --wait
check "the programs are installed" '[[ -f $folder/dravik.exe && -f $folder/dravik-sim.exe && -f $folder/Boom.wav ]]'
check "the Start menu has its shortcut" '[[ -f $shortcut ]]'
check "the installed simulator runs" '[[ $(wine "$folder/dravik-sim.exe" --help | head -n 1) == "Usage: dravik-sim"* ]]'
check "the programs carry no debugging information" \
  '! x86_64-w64-mingw32-objdump -h "$folder/dravik.exe" "$folder/dravik-sim.exe" | grep -q "\.debug"'
check "the README is plain text for Windows" \
  '! grep -q -E "!\[|apt |Debian|sudo|\`" "$folder/README.txt" && [[ $(head -c 8 "$folder/README.txt") == "DRAVIK 1" ]] && grep -q $'"'"'\r$'"'"' "$folder/README.txt"'
installed_kb=$(du -k -s --apparent-size "$folder" | cut -f1)
size=$(entry_value EstimatedSize)
check "the entry holds the size in KB ($size, $installed_kb KB)" \
  '[[ -n $size ]] && ((size > installed_kb * 9 / 10 && size < installed_kb * 11 / 10))'
quiet_in_place='*\\uninstall.exe" /S _?=[A-Z]:\\*\\Programs\\DRAVIK'  # a pattern
check "the entry's quiet uninstall waits for its end" \
  '[[ $(entry_value QuietUninstallString) == $quiet_in_place ]]'
check "no home page, so no link to one" '[[ -z $(entry_value URLInfoAbout) ]]'
for program in "$setup" "$folder/dravik.exe"; do
  check "$(basename "$program")'s version resource names its makers and their copyright" \
    '[[ $(version_strings "$program") == "CompanyName=The DRAVIK developers"$'"'"'\n'"'"'"LegalCopyright=Copyright (C) "* ]]'
done

# A copy runs: nothing may change. The README stands for every file.
for program in dravik.exe dravik-sim.exe; do
  start_running_copy "$program"
  echo "a file of this installation" >>"$folder/README.txt"
  check "setup while $program runs ends with 2" '[[ $(status_of wine "$setup" /S) == 2 ]]'
  check "and changes nothing" '[[ $(tail -n 1 "$folder/README.txt") == "a file of this installation" ]]'
  check "the entry's quiet uninstall while $program runs ends with 2" \
    '[[ $(status_of quiet_uninstall) == 2 ]]'
  check "and changes nothing" \
    '[[ -f $folder/dravik.exe && -f $folder/uninstall.exe && -f $shortcut && -n $(entry_value DisplayName) ]]'
  if [[ $program == dravik-sim.exe ]]; then
    # The uninstaller, run as from Settings > Apps, asks to close the game: the box names it
    # and its folder in every language.
    windows_folder=$(winepath -w "$folder")
    while IFS='|' read -r language question; do
      question=${question//'{folder}'/$windows_folder}
      question=${question//'\n'/$'\n'}
      run_in_language "$language" "dravik-sim.exe" "$folder/uninstall.exe"
      for _ in $(seq 75); do pgrep -f -- '~nsu.*\.tmp.Un' >/dev/null || break; sleep 0.2; done
      check "the uninstaller asks to close $program in $language" 'shown "$question"'
    done <<'END'
C|DRAVIK is running (dravik-sim.exe in {folder}).\n\nClose it, then choose Retry.
de_DE.UTF-8|DRAVIK läuft (dravik-sim.exe in {folder}).\n\nBeenden Sie es und wählen Sie dann „Wiederholen“.
ja_JP.UTF-8|DRAVIK が実行中です ({folder} の dravik-sim.exe)。\n\nDRAVIK を終了してから「再試行」を選んでください。
END
  fi
  wine "$folder/uninstall.exe" /S
  # It goes on in a copy of itself, ~nsuA.tmp\Un.exe in the temporary folder (wineserver
  # --wait would wait for the running copy too).
  sleep 1
  for _ in $(seq 75); do pgrep -f -- '~nsu.*\.tmp.Un' >/dev/null || break; sleep 0.2; done
  check "the uninstaller changes nothing" \
    '[[ -f $folder/dravik.exe && -f $folder/dravik-sim.exe && -f $shortcut && -n $(entry_value DisplayName) ]]'
  stop_running_copy
  check "once $program has ended, setup installs again" \
    '[[ $(status_of wine "$setup" /S) == 0 && $(tail -n 1 "$folder/README.txt") != "a file of this installation" ]]'
done
wineserver --wait

# The uninstaller's first page, as Settings > Apps opens it: what it keeps, in the user's
# language or in English.
while IFS='|' read -r language kept; do
  run_in_language "$language" "LOCALAPPDATA" "$folder/uninstall.exe"
  for _ in $(seq 75); do pgrep -f -- '~nsu.*\.tmp.Un' >/dev/null || break; sleep 0.2; done
  check "the uninstaller's first page says what it keeps, in $language" 'shown "$kept"'
done <<'END'
C|DRAVIK will be removed from the folder below. Your high scores, your settings and your kept recordings stay (in the registry and in %LOCALAPPDATA%\dravik), for the next time you install DRAVIK.
de_DE.UTF-8|DRAVIK wird aus dem Ordner unten entfernt. Ihre Rangliste, Ihre Einstellungen und Ihre gespeicherten Aufnahmen bleiben erhalten (in der Registrierung und in %LOCALAPPDATA%\dravik) für das nächste Mal, wenn Sie DRAVIK installieren.
END
check "and, left there, changes nothing" '[[ -f $folder/dravik.exe && -f $folder/uninstall.exe && -f $shortcut ]]'

wine "$folder/uninstall.exe" /S
wineserver --wait
check "the uninstaller takes it all away" 'uninstaller_gone && [[ -z $(entry_value DisplayName) ]]'

check "setup after an uninstall ends with 0" '[[ $(status_of wine "$setup" /S) == 0 ]]'
wineserver --wait
check "the entry's quiet uninstall ends with 0" '[[ $(status_of quiet_uninstall) == 0 ]]'
check "and, once it has ended, takes it all away, its own file and the folder too" \
  'uninstaller_gone && [[ -z $(entry_value DisplayName) ]]'
check "and what deleted them has gone too" \
  '! compgen -G "$temporary/*.cmd" >/dev/null'
exit "$failed"
