#!/bin/sh
# An autoplay stopped by an interrupt says how far it got, and its summary
# counts the game time played, the level it was stopped in included.
# Usage: autoplay_interrupted.sh DOWNTOWN DATA_DIR
set -u
downtown=$1 data=$2
rm -rf "$data" "$data.out"
mkdir -p "$(dirname "$data")"
"$downtown" --headless --autoplay 0-14 --data-dir "$data" > "$data.out" 2>&1 &
pid=$!
sleep 4
kill -INT $pid
wait $pid
cat "$data.out"
awk '
    / won  .* s game/ || / failed .* s game/ || / timed out .* s game/ { played += $(NF - 5); lines++ }
    /: stopped after / { stopped = $(NF - 2); played += stopped; lines++ }
    /^autoplay: / { summary = $(NF - 5) }
    END {
        # Each figure is rounded to a tenth.
        difference = summary - played
        slack = 0.05 * lines + 0.01
        exit !(stopped > 0 && difference < slack && difference > -slack)
    }' "$data.out"
