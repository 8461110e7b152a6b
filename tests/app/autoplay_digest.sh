#!/bin/sh
# Two headless autoplay runs with one seed end in the same digest; a run with
# another seed ends in another one, so the digest does see the game.
# Usage: autoplay_digest.sh DOWNTOWN DATA_DIR
set -u
downtown=$1 data=$2
digest() {
    rm -rf "$data/$1"
    "$downtown" --headless --autoplay 1 --seed "$2" --data-dir "$data/$1" | grep '^digest: '
}
first=$(digest first 3) && second=$(digest second 3) && other=$(digest other 4) || exit 1
echo "seed 3: $first"
echo "seed 3: $second"
echo "seed 4: $other"
[ -n "$first" ] && [ "$first" = "$second" ] && [ "$first" != "$other" ]
