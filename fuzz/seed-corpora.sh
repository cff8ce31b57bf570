#!/usr/bin/env bash
# Seeds the fuzz corpora (one folder per target under $1) from what the game
# really reads: the shipped scenes and templates, the README's input script
# and settings file, a settings file the game itself wrote, and the README's
# command lines. Inputs the fuzzers found earlier stay in the folders.
set -euo pipefail
out=$1
game=$2   # the game executable, to write a real settings file
root=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$out"/{scene,script,settings,options}

cp "$root"/scenes/*.json "$root"/scenes/templates/*.json "$out/scene/"

# The README's example script: the indented lines that start with a time.
grep -E '^    [0-9.]+ +(key|touch|mouse|press|joystick|look|call|set) ' "$root/README.md" | sed 's/^    //' \
  > "$out/script/readme.txt"
printf '0.5 key down E\n0.6 key up E\n1.0 joystick 0 1\n' > "$out/script/walk.txt"

# The README's settings example, and the file a first run of the menu writes.
sed -n '/^    {$/,/^    }$/p' "$root/README.md" | sed 's/^    //' > "$out/settings/readme.json"
rm -f "$out/settings/menu.json"
"$game" --headless --scene Menu --seconds 0.5 --settings "$out/settings/menu.json" > /dev/null 2>&1
test -s "$out/settings/menu.json"

# Command lines, one argument per NUL-separated field.
args() { printf '%s\0' "$@" | head -c -1; }
args --headless --scene Scene --seconds 20 --set Diff=2 --input walk.txt \
  --trace Player.position,Days.CurrentDay --trace-every 0.5 > "$out/options/readme.args"
args --headless --scene Menu --dt 0.02 --seed 7 --settings s.json --dump-settings > "$out/options/menu.args"
args --check-scenes > "$out/options/check.args"
