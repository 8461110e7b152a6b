#!/bin/sh
# A first launch in a window measures this machine, saves the quality it
# chose and names it in one log line; a quality the player saved stays.
# Usage: first_quality.sh DOWNTOWN DATA_DIR (needs a display)
set -u
downtown=$1 data=$2
rm -rf "$data" && mkdir -p "$data" || exit 1

# A headless check of the saved setting: status 0 when it holds.
saved() {
    printf 'expect pref int Quality %s\n' "$1" >"$data/check.scenario"
    "$downtown" --headless --data-dir "$2" --scenario "$data/check.scenario"
}
launch() {
    "$downtown" --data-dir "$1" --screenshot "$data/shot.png" --after 0.5 >"$1.out" 2>&1 || {
        cat "$1.out"
        echo "FAILED: the windowed launch failed"
        exit 1
    }
}

launch "$data/first"
line=$(grep 'Quality chosen for this machine: setting [123] (level [012]); the open world (.* shapes) at 1280x720, level 2 [0-9.]* ms' "$data/first.out")
if [ -z "$line" ]; then
    cat "$data/first.out"
    echo "FAILED: the first launch logged no choice of quality"
    exit 1
fi
echo "$line"
setting=$(echo "$line" | sed 's/.*: setting \([123]\).*/\1/')
saved "== $setting" "$data/first" || { echo "FAILED: the chosen setting $setting was not saved"; exit 1; }

# The second launch finds it saved and measures nothing.
launch "$data/first"
if grep -q 'Quality chosen' "$data/first.out"; then
    echo "FAILED: the second launch measured again"
    exit 1
fi

# Low, picked by the player before any window opened, is kept.
printf 'pref int Quality 1\n' >"$data/pick.scenario"
"$downtown" --headless --data-dir "$data/picked" --scenario "$data/pick.scenario" || exit 1
launch "$data/picked"
if grep -q 'Quality chosen' "$data/picked.out"; then
    cat "$data/picked.out"
    echo "FAILED: a saved quality was measured over"
    exit 1
fi
saved "== 1" "$data/picked" || { echo "FAILED: the saved quality was changed"; exit 1; }
echo "first launch chose setting $setting; a saved setting was kept"
