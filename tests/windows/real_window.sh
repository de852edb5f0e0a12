#!/usr/bin/env bash
# The real-window check, under Xvfb. The RealWindow unit tests run the typed controls on real
# controls. Then hostsim.exe runs ona_start and Fanuc_Start without WIRE_HEADLESS, so their
# dialogs are real Win32 dialogs; dialog_driver.dll plays each script's user events into the
# controls as window messages (selections, clicks on buttons and list rows, Enter). While the
# ONA lists are filled, a screenshot of the screen is taken (ImageMagick's import). Data
# blocks and the controls' final state must match the headless runs of the same scripts.
# ona_import's progress window gets a screenshot of its own (ona_progress.png beside the
# first) and is cancelled through a window message.
# Usage: tests/windows/real_window.sh WINDOWS_BIN SCREENSHOT_PNG   (WINEPREFIX names a prefix)
set -uo pipefail
if [[ -z ${DISPLAY:-} ]]; then
  exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
win=$(cd "$1" && pwd)
shot=$(realpath -m "$2")
here=$(cd "$(dirname "$0")" && pwd)
examples=$(cd "$here/../../examples" && pwd)
wine=/usr/lib/wine/wine64
unset WIRE_HEADLESS
export WINEDEBUG=-all
work=$(mktemp -d)
# The prefix's server (and its desktop) start again on this display, and stop with it.
wineserver -k 2>/dev/null
wineserver -p
# KEEP_WORK=1 keeps both runs' folders for a look.
trap 'wineserver -k 2>/dev/null; if [[ -n ${KEEP_WORK:-} ]]; then echo "kept $work"; else rm -rf "$work"; fi' EXIT

passed=0
failed=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1: $2"; failed=$((failed + 1)); }
winpath() { "$wine" winepath -w "$1" 2>/dev/null | tr -d '\r'; }

# The typed controls on real controls answer as the headless ones (platform_tests, RealWindow).
if "$wine" "$win/platform_tests.exe" --gtest_filter='RealWindow.*' >"$work/unit.txt" 2>&1 &&
  ! grep -q SKIPPED "$work/unit.txt"; then
  pass "RealWindow unit tests"
else
  fail "RealWindow unit tests" "failed or skipped"; tr -d '\r' <"$work/unit.txt" | grep -v '^\[ *\(RUN\|OK\) ' | head -30
fi
# Window captions drawn by wine itself: Xvfb has no window manager to draw them.
"$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f >/dev/null 2>&1

# both NAME SCRIPT [SCREENSHOT]: runs the script (in the current folder's files) headless in
# $work/NAME/headless and with real windows in $work/NAME/real, the latter with dialog_driver
# loaded first; with SCREENSHOT, the real run pauses at "snapshot" for it. Then compares.
both() {
  local name=$1 script=$2 screenshot=${3:-} side
  for side in headless real; do
    mkdir -p "$work/$name/$side/signals"
    cp -r . "$work/$name/$side/"
    { echo "load dialog_driver"; echo "call drive_dialogs"; cat "$script"; } >"$work/$name/$side/run.hsim"
  done
  (cd "$work/$name/headless" && WIRE_HEADLESS=1 "$wine" "$win/hostsim.exe" --script run.hsim >out.json 2>err.txt
   echo $? >rc)
  (
    cd "$work/$name/real" && export WIRE_DIALOG_DRIVER_SIGNALS=$(winpath "$work/$name/real/signals") &&
      timeout 180 "$wine" "$win/hostsim.exe" --script run.hsim >out.json 2>err.txt
    echo $? >rc
  ) &
  local run=$!
  [[ -n $screenshot ]] && take_screenshot "$name" "$work/$name/real/signals" "$run" "$screenshot"
  wait "$run"
  compare "$name" "$work/$name/headless" "$work/$name/real"
}

# take_screenshot NAME SIGNALS RUN_PID FILE: once the driver says "ready", the whole screen.
take_screenshot() {
  local name=$1 signals=$2 run=$3 file=$4 i
  for ((i = 0; i < 600; ++i)); do
    [[ -e $signals/ready ]] || ! kill -0 "$run" 2>/dev/null && break
    sleep 0.1
  done
  if [[ -e $signals/ready ]]; then
    sleep 0.5  # the last paint
    mkdir -p "$(dirname "$file")"
    if import -window root "$file" && [[ $(identify -format '%[fx:standard_deviation>0]' "$file") == 1 ]]; then
      pass "$name: screenshot $file"
    else
      fail "$name: screenshot" "no image, or a blank one"
    fi
  else
    fail "$name: screenshot" "the dialog never reached the snapshot event"
  fi
  touch "$signals/go"
}

# compare NAME HEADLESS REAL: exit code, data blocks, calls, message boxes, and what the
# dialog's controls held when it closed (read from the real controls), alike.
compare() {
  local name=$1 headless=$2 real=$3 part filter
  if [[ $(cat "$real/rc") != "$(cat "$headless/rc")" ]]; then
    fail "$name: exit code" "headless $(cat "$headless/rc"), real $(cat "$real/rc"): $(head -c 300 "$real/err.txt")"
    return
  fi
  if ! jq -e . "$real/out.json" >/dev/null 2>&1; then
    fail "$name" "no report from the real run: $(head -c 300 "$real/err.txt")"
    return
  fi
  for part in "data blocks, calls and messages" "controls at the end"; do
    filter='{blocks, calls, message_boxes, events_left}'
    [[ $part == controls* ]] && filter='.dialogs[-1] | {result, caption, controls: [.controls[] |
      {id, kind, text, enabled, visible, entries, selection, rows, selected, checked, read_only, columns}]}'
    if diff <(jq -S "$filter" "$headless/out.json") <(jq -S "$filter" "$real/out.json") >"$real/diff"; then
      pass "$name: $part as headless"
    else
      fail "$name: $part" "differ from the headless run"; head -20 "$real/diff"
    fi
  done
}

# ona_start: the technology database filled by ona_import from the example catalogue.
mkdir -p "$work/ona/post/ona"
cp -r "$examples/ona/." "$work/ona/"
dll=$(winpath "$win/ona_simulator.dll" | sed 's|\\|\\\\\\\\|g')
sed "s|BIN_FOLDER/ona_simulator.so|$dll|" "$examples/ona/ona.reg" >"$work/ona/ona.reg"
cd "$work/ona" || exit 1
if ! (export WIRE_HEADLESS=1 ONA_SIMULATOR_CATALOGUE=ona_catalogue.xml && "$wine" reg import ona.reg &&
      "$wine" "$win/onadb.exe" post/ona/technology.mdb && "$wine" "$win/hostsim.exe" --script import.hsim) \
    >"$work/ona.log" 2>&1; then
  fail "ona_start" "the database could not be filled: $(tail -5 "$work/ona.log")"
else
  both ona_start "$here/ona_real_window.hsim" "$shot"
fi

# ona_import: the progress window over a catalogue large enough to be seen, in a screenshot of
# its own, then cancelled with a click on its Cancel button (BM_CLICK); the table and the list
# files that a complete headless run wrote before stay byte for byte.
import_run() {
  local name="ona_import progress window" folder=$work/import
  mkdir -p "$folder/signals"
  cp -r "$examples/ona/." "$folder/"
  cp "$work/ona/ona.reg" "$folder/"
  mkdir -p "$folder/post/ona"
  cd "$folder" || return
  if ! (export WIRE_HEADLESS=1 ONA_SIMULATOR_CATALOGUE=ona_catalogue.xml && "$wine" "$win/onadb.exe" post/ona/technology.mdb &&
        "$wine" "$win/hostsim.exe" --script import.hsim &&
        "$wine" "$win/ona_catalogue_gen.exe" large.xml post/wire/ONAaricut/ONATechWireMaterial.xml 200000) \
      >"$work/import.log" 2>&1; then
    fail "$name" "the first import or the catalogue failed: $(tail -5 "$work/import.log")"
    return
  fi
  local before
  before=$(md5sum post/ona/technology.mdb post/matlde.lst post/wiretde.lst)
  { echo "load dialog_driver"; echo "call drive_dialogs"; grep -v '^call' import.hsim
    echo "wait-query 20"; echo "snapshot"; echo "click 2"; echo "call ona_import returns"; } >cancel.hsim
  (export ONA_SIMULATOR_CATALOGUE=large.xml WIRE_DIALOG_DRIVER_SIGNALS=$(winpath "$folder/signals") &&
   timeout 300 "$wine" "$win/hostsim.exe" --script cancel.hsim >out.json 2>err.txt; echo $? >rc) &
  local run=$!
  take_screenshot "$name" "$folder/signals" "$run" "$progress_shot"
  wait "$run"
  if [[ $(cat rc) != 0 ]] || ! jq -e . out.json >/dev/null 2>&1; then
    fail "$name" "exit code $(cat rc): $(head -c 300 err.txt)"
    return
  fi
  local outcome
  outcome=$(jq -c '[.calls[-1].returned, [.message_boxes[].text], .dialogs[-1].result, .dialogs[-1].progress.step >= 20,
                     .dialogs[0].progress.step]' out.json)
  if [[ $outcome == '[0,["*Please wait....","*Technology Import cancelled, nothing was changed!"],2,true,1]' ]]; then
    pass "$name: cancelled through the window, result 0, one message"
  else
    fail "$name: outcome" "$outcome"
  fi
  if [[ $(md5sum post/ona/technology.mdb post/matlde.lst post/wiretde.lst) == "$before" ]]; then
    pass "$name: table and list files as before"
  else
    fail "$name: table and list files" "changed by the cancelled import"
  fi
}
progress_shot="$(dirname "$shot")/ona_progress.png"
import_run

# Fanuc_Start: radio buttons, push buttons shown pressed, Enter; the example script as it is,
# then text typed into a list.
mkdir -p "$work/fanuc/post/Database"
cp "$examples/robotech/matl49.lst" "$work/fanuc/post/"
cd "$work/fanuc" || exit 1
if ! WIRE_HEADLESS=1 "$wine" "$win/fanucdb.exe" "$examples/robotech/fanuc_standard.csv" post/Database/fanuc.mdb \
    >"$work/fanuc.log" 2>&1; then
  fail "Fanuc_Start" "the database could not be built: $(tail -5 "$work/fanuc.log")"
else
  both Fanuc_Start "$examples/robotech/choose.hsim"
  # Text typed into an editable list: no chosen entry in a real combo box, the same headless.
  both "Fanuc_Start typed text" "$here/fanuc_typed.hsim"
fi

echo "$passed passed, $failed failed"
((failed == 0))
