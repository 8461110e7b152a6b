#!/bin/sh
# SIGINT and SIGTERM close the window and end the game, even when started
# from a script in the background, where the shell has SIGINT ignored.
# Usage: window_signals.sh DOWNTOWN DATA_DIR (needs a display)
set -u
. "$(dirname "$0")/../support/stop_by_signal.sh"
downtown=$1 data=$2
rm -rf "$data" && mkdir -p "$data" || exit 1
for signal in INT TERM; do
    "$downtown" --data-dir "$data/$signal" >"$data/$signal.out" 2>&1 &
    stop_by_signal "$signal" "$data/$signal" $! || {
        echo "FAILED: the window still ran 5 s after SIG$signal"
        exit 1
    }
    echo "SIG$signal: ended with status $status"
done
