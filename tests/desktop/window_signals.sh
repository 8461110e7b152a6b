#!/bin/sh
# SIGINT and SIGTERM close the window and end the game, even when started
# from a script in the background, where the shell has SIGINT ignored.
# Usage: window_signals.sh DOWNTOWN DATA_DIR (needs a display)
set -u
downtown=$1 data=$2
rm -rf "$data" && mkdir -p "$data" || exit 1
for signal in INT TERM; do
    "$downtown" --data-dir "$data/$signal" >"$data/$signal.out" 2>&1 &
    pid=$!
    # Signalled once it runs: its store is open, so its handler is in.
    waited=0
    while [ ! -e "$data/$signal/preferences.sqlite3" ] && [ $waited -lt 300 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    sleep 0.5
    kill -s "$signal" $pid
    waited=0
    while kill -0 $pid 2>/dev/null && [ $waited -lt 50 ]; do
        sleep 0.1
        waited=$((waited + 1))
    done
    if kill -0 $pid 2>/dev/null; then
        kill -s KILL $pid
        echo "FAILED: the window still ran 5 s after SIG$signal"
        exit 1
    fi
    wait $pid
    echo "SIG$signal: ended with status $?"
done
