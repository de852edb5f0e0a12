#!/usr/bin/env bash
# The real-window check, under Xvfb. The RealWindow unit tests run the typed controls on real
# controls. Then hostsim.exe runs ona_start without WIRE_HEADLESS, so the ONA dialog is a real
# Win32 dialog; dialog_driver.dll plays the script's user events into its controls as window
# messages (selections, a mouse click on a technology, the OK button). While the lists are
# filled, a screenshot of the screen is taken (ImageMagick's import). The data block and the
# lists the dialog ends with must match the headless run of the same script.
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

# The technology database, filled by ona_import from the example catalogue, headless.
mkdir -p "$work/ona/post/ona"
cp -r "$examples/ona/." "$here/ona_real_window.hsim" "$work/ona/"
dll=$(winpath "$win/ona_simulator.dll" | sed 's|\\|\\\\\\\\|g')
sed "s|BIN_FOLDER/ona_simulator.so|$dll|" "$examples/ona/ona.reg" >"$work/ona/ona.reg"
(
  cd "$work/ona" && export WIRE_HEADLESS=1 ONA_SIMULATOR_CATALOGUE=ona_catalogue.xml &&
    "$wine" reg import ona.reg && "$wine" "$win/onadb.exe" post/ona/technology.mdb &&
    "$wine" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated /d N /f &&
    "$wine" "$win/hostsim.exe" --script import.hsim
) >"$work/setup.log" 2>&1 || { cat "$work/setup.log"; fail "setup" "the database could not be filled"; exit 1; }
# The typed controls on real controls answer as the headless ones (platform_tests, RealWindow).
if "$wine" "$win/platform_tests.exe" --gtest_filter='RealWindow.*' >"$work/unit.txt" 2>&1 &&
  ! grep -q SKIPPED "$work/unit.txt"; then
  pass "RealWindow unit tests"
else
  fail "RealWindow unit tests" "failed or skipped"; tr -d '\r' <"$work/unit.txt" | grep -v '^\[ *\(RUN\|OK\) ' | head -30
fi

cp -r "$work/ona" "$work/headless"
mv "$work/ona" "$work/real"
mkdir "$work/real/signals"

(cd "$work/headless" && WIRE_HEADLESS=1 "$wine" "$win/hostsim.exe" --script ona_real_window.hsim >out.json 2>err.txt)
echo $? >"$work/headless/rc"

# The real run pauses at "snapshot" until the screenshot is taken.
(
  cd "$work/real" && export WIRE_DIALOG_DRIVER_SIGNALS=$(winpath "$work/real/signals") &&
    timeout 180 "$wine" "$win/hostsim.exe" --script ona_real_window.hsim >out.json 2>err.txt
  echo $? >rc
) &
run=$!
for ((i = 0; i < 600; ++i)); do
  [[ -e $work/real/signals/ready ]] || ! kill -0 "$run" 2>/dev/null && break
  sleep 0.1
done
if [[ -e $work/real/signals/ready ]]; then
  sleep 0.5  # the last paint
  mkdir -p "$(dirname "$shot")"
  if import -window root "$shot" && [[ $(identify -format '%[fx:standard_deviation>0]' "$shot") == 1 ]]; then
    pass "screenshot $shot"
  else
    fail "screenshot" "no image, or a blank one"
  fi
else
  fail "screenshot" "the dialog never reached the snapshot event"
fi
touch "$work/real/signals/go"
wait "$run"

same() {  # same NAME JQ_FILTER: both runs' reports agree on the filtered part
  local name=$1 filter=$2
  if ! jq -e . "$work/real/out.json" >/dev/null 2>&1; then
    fail "$name" "no report from the real run (exit code $(cat "$work/real/rc")): $(head -c 300 "$work/real/err.txt")"
  elif diff <(jq -S "$filter" "$work/headless/out.json") <(jq -S "$filter" "$work/real/out.json") >"$work/diff"; then
    pass "$name"
  else
    fail "$name" "differs from the headless run"; head -20 "$work/diff"
  fi
}
if [[ $(cat "$work/real/rc") == "$(cat "$work/headless/rc")" ]]; then
  pass "real window: exit code"
else
  fail "real window: exit code" "headless $(cat "$work/headless/rc"), real $(cat "$work/real/rc")"
fi
same "real window: data block and calls" '{blocks, calls, message_boxes, events_left}'
# What the dialog's lists held when it closed, read from the real controls.
same "real window: lists, selections and texts at OK" '.dialogs[-1] | {result, caption, controls: [.controls[] |
  {id, kind, text, enabled, visible, entries, selection, rows, selected, checked, read_only, columns}]}'

echo "$passed passed, $failed failed"
((failed == 0))
