#!/bin/sh
# One recording replays to the same digest in a window as headless.
# Usage: replay_same_digest.sh DOWNTOWN DATA_DIR (the window needs a display)
set -u
downtown=$1 data=$2
rm -rf "$data" && mkdir -p "$data" || exit 1
"$downtown" --headless --autoplay 0 --seed 5 --data-dir "$data/record" --record "$data/session.replay" >/dev/null ||
    exit 1
window=$("$downtown" --replay "$data/session.replay" --data-dir "$data/window" | grep '^digest: ') || exit 1
headless=$("$downtown" --headless --replay "$data/session.replay" --data-dir "$data/headless" | grep '^digest: ') ||
    exit 1
echo "window:   $window"
echo "headless: $headless"
[ -n "$window" ] && [ "$window" = "$headless" ]
