#!/bin/sh
# Hostile and unlucky inputs from outside: FIFOs where files belong, a
# recording onto a full device, an option where a value belongs, and SIGINT
# or SIGTERM in the middle of every headless mode. Nothing may hang: every
# run is bounded by `timeout`, whose status 124 means it had to step in.
# Usage: bad_inputs.sh DOWNTOWN DATA_DIR
set -u
. "$(dirname "$0")/../support/stop_by_signal.sh"
downtown=$1 data=$2
rm -rf "$data" && mkdir -p "$data" && cd "$data" || exit 1
failures=0
fail() {
    echo "FAILED: $*"
    failures=$((failures + 1))
}

# expect STATUS TEXT COMMAND...: the command ends with STATUS and TEXT in its output.
expect() {
    want=$1 text=$2
    shift 2
    # Roomy enough for a whole autoplay level in the sanitizer build.
    out=$(timeout -k 2 120 "$@" 2>&1)
    status=$?
    echo "$out" | grep -qF -- "$text" && [ $status -eq "$want" ] || fail "$* gave status $status: $out"
}

mkfifo "$data/fifo"
expect 1 "$data/fifo: not a regular file" "$downtown" --scenario "$data/fifo" --data-dir "$data/d1"
expect 1 "$data/fifo: not a regular file" "$downtown" --headless --replay "$data/fifo" --data-dir "$data/d2"
# Bad settings files cost a log line each and the game plays on with defaults.
printf 'scene 1\nexpect log "not a regular file; using defaults"\nexpect scene 1\n' >"$data/settings.scenario"
for settings in "$data/fifo" /dev/zero /; do
    expect 0 "" env DOWNTOWN_CONFIG="$settings" "$downtown" --scenario "$data/settings.scenario" --data-dir "$data/d3"
done
expect 1 "the recording /dev/full could not be written in full" \
    "$downtown" --headless --autoplay 0 --record /dev/full --data-dir "$data/d6"
expect 2 "Usage: downtown" "$downtown" --headless --record --headless --data-dir "$data/d7"
[ ! -e ./--headless ] || fail "a recording named --headless was made"

# interrupt SIGNAL STATUS TEXT DATA COMMAND...: started with --data-dir DATA
# and signalled once it runs; it must stop within a few seconds with STATUS
# and TEXT in its output.
interrupt() {
    signal=$1 want=$2 text=$3 dir=$4
    shift 4
    "$@" --data-dir "$dir" >"$data/out" 2>&1 &
    if ! stop_by_signal "$signal" "$dir" $!; then
        fail "$* still ran 5 s after SIG$signal"
        return
    fi
    grep -qF -- "$text" "$data/out" && [ $status -eq "$want" ] || fail "$* after SIG$signal gave status $status: $(cat "$data/out")"
}

printf 'scene 3\nwait 3600\nwait 3600\n' >"$data/long.scenario"
printf 'downtown-replay 1\nseed 1\nscreen 1280 720\nend 5184000\n' >"$data/long.replay"
interrupt TERM 1 "got stopped" "$data/s1" "$downtown" --headless --scenario "$data/long.scenario"
interrupt INT 1 "got stopped" "$data/s2" "$downtown" --headless --scenario "$data/long.scenario"
interrupt TERM 1 "stopped after" "$data/s3" "$downtown" --headless --autoplay
interrupt INT 1 "digest: " "$data/s4" "$downtown" --headless --replay "$data/long.replay"
interrupt TERM 0 "" "$data/s5" "$downtown" --headless
interrupt INT 0 "digest: " "$data/s6" "$downtown" --headless --record "$data/play.replay"
tail -n 1 "$data/play.replay" | grep -q '^end [0-9]*$' || fail "the interrupted recording has no end line"

[ $failures -eq 0 ]
