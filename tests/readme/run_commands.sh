#!/usr/bin/env bash
# Runs the command examples of README.md as written, in order, on a fresh copy of the
# repository whose build/default/bin is the given one. Every ```sh block runs in its own shell
# from the copy's top folder; a ```json block right after it is the output it must print.
# Blocks that build (./run) or need the Windows build (wine, build/win) are left to the suites
# that cover them. Usage: tests/readme/run_commands.sh SOURCE_DIR LINUX_BIN_FOLDER
set -euo pipefail
source_dir=$(cd "$1" && pwd)
bin=$(cd "$2" && pwd)
copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT

# The files of a fresh clone: what git tracks, or without git everything but the build folders.
if git -C "$source_dir" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
     while IFS= read -r -d '' file; do [[ -e $file ]] && printf '%s\0' "$file"; done |
     xargs -0 cp -P --parents -t "$copy")
else
  (cd "$source_dir" && tar cf - --exclude=./build --exclude=./.git . ) | (cd "$copy" && tar xf -)
fi
mkdir -p "$copy/build/default"
ln -s "$bin" "$copy/build/default/bin"

# Splits README.md into blocks: each one a file blocks/N.sh (with its line number in
# blocks/N.line) and, when a ```json block follows it directly, blocks/N.json.
blocks=$copy/.readme-blocks
mkdir -p "$blocks"
awk -v dir="$blocks" '
  /^```/ {
    if (!inside) {
      inside = 1; kind = substr($0, 4); target = ""
      if (kind == "sh") { count++; target = dir "/" count ".sh"; print NR > (dir "/" count ".line") }
      else if (kind == "json" && pending != "") target = dir "/" pending ".json"
      if (target != "") printf "" > target
      pending = ""
    } else {
      inside = 0
      if (kind == "sh") pending = count
    }
    next
  }
  inside { if (target != "") print $0 > target; next }
  /^[[:space:]]*$/ { next }
  { pending = "" }
' "$copy/README.md"

failures=0
for script in $(ls "$blocks"/*.sh | sort -V); do
  n=$(basename "$script" .sh)
  line=$(cat "$blocks/$n.line")
  if grep -qE '^[[:space:]]*\./run( |$)|wine|build/(win|fuzz|asan)' "$script"; then
    echo "skip  README.md:$line (builds, or needs the Windows build)"
    continue
  fi
  if ! (cd "$copy" && bash -euo pipefail "$script") >"$blocks/$n.out" 2>"$blocks/$n.err"; then
    echo "FAIL  README.md:$line exits with an error:" >&2
    sed 's/^/    /' "$script" "$blocks/$n.err" | head -40 >&2
    failures=$((failures + 1))
    continue
  fi
  if [[ -f $blocks/$n.json ]] && ! diff -u "$blocks/$n.json" "$blocks/$n.out" >"$blocks/$n.diff"; then
    echo "FAIL  README.md:$line prints other than the README shows:" >&2
    sed 's/^/    /' "$blocks/$n.diff" | head -40 >&2
    failures=$((failures + 1))
    continue
  fi
  echo "pass  README.md:$line"
done
((failures == 0))
