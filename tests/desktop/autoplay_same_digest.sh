#!/bin/sh
# The window steps the game as the headless runner does: the autoplay of one
# level with one seed ends in the same digest in both.
# Usage: autoplay_same_digest.sh DOWNTOWN DATA_DIR (the window needs a display)
set -u
downtown=$1 data=$2
rm -rf "$data/window" "$data/headless"
window=$("$downtown" --autoplay 0 --seed 3 --data-dir "$data/window" | grep '^digest: ') || exit 1
headless=$("$downtown" --headless --autoplay 0 --seed 3 --data-dir "$data/headless" | grep '^digest: ') || exit 1
echo "window:   $window"
echo "headless: $headless"
[ -n "$window" ] && [ "$window" = "$headless" ]
