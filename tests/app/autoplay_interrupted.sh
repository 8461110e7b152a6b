#!/bin/sh
# An autoplay stopped by an interrupt says how far it got, and its summary
# counts the game time played, the level it was stopped in included.
# An interrupt that lands while a level loads stops it after 0.0 s, which
# shows nothing; such a run is tried again with another delay.
# Usage: autoplay_interrupted.sh DOWNTOWN DATA_DIR
set -u
downtown=$1 data=$2
mkdir -p "$(dirname "$data")"

# Exit status: 0 summary adds up, 1 it does not, 2 stopped between levels.
interrupted_after() {
    rm -rf "$data" "$data.out"
    "$downtown" --headless --autoplay 0-14 --data-dir "$data" > "$data.out" 2>&1 &
    pid=$!
    sleep "$1"
    kill -INT $pid
    wait $pid
    cat "$data.out"
    awk '
        / won  .* s game/ || / failed .* s game/ || / timed out .* s game/ { played += $(NF - 5); lines++ }
        /: stopped after / { stopped = $(NF - 2); played += stopped; lines++ }
        /^autoplay: / { summary = $(NF - 5) }
        END {
            if (stopped == 0) exit 2
            # Each figure is rounded to a tenth.
            difference = summary - played
            slack = 0.05 * lines + 0.01
            exit !(difference < slack && difference > -slack)
        }' "$data.out"
}

for delay in 4 3.3 2.7 2.1; do
    interrupted_after $delay
    status=$?
    [ $status -ne 2 ] && exit $status
done
echo "every interrupt landed between levels"
exit 1
