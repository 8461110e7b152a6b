#!/bin/sh
# A recorded session replays to the digest it ended in; a recording with
# another seed does not, so the replay follows the file; a malformed file
# names its line and fails.
# Usage: replay_digest.sh DOWNTOWN DATA_DIR
set -u
downtown=$1 data=$2
rm -rf "$data" && mkdir -p "$data" || exit 1
recorded=$("$downtown" --headless --autoplay 1 --seed 3 --data-dir "$data/record" --record "$data/session.replay" |
    grep '^digest: ') || exit 1
replayed=$("$downtown" --headless --replay "$data/session.replay" --data-dir "$data/replay" | grep '^digest: ') || exit 1
sed 's/^seed 3$/seed 4/' "$data/session.replay" >"$data/other-seed.replay"
other=$("$downtown" --headless --replay "$data/other-seed.replay" --data-dir "$data/other" | grep '^digest: ') || exit 1
echo "recorded:   $recorded"
echo "replayed:   $replayed"
echo "other seed: $other"
[ -n "$recorded" ] && [ "$recorded" = "$replayed" ] && [ "$recorded" != "$other" ] || exit 1
head -n 5 "$data/session.replay" >"$data/cut.replay"
echo "9 touch-begin 1 x 2" >>"$data/cut.replay"
error=$("$downtown" --headless --replay "$data/cut.replay" --data-dir "$data/cut" 2>&1 >/dev/null)
status=$?
echo "malformed:  $error (status $status)"
[ $status -eq 1 ] && [ "$error" = "$data/cut.replay:6: expected an x position, got \"x\"" ]
