#!/bin/sh
# A headless autoplay from a fresh data directory wins every level it plays:
# status 0 and the summary "autoplay: N of N won". With --coins, the rewards
# are in the store a later run reads; with --line, the output also holds a
# line matching PATTERN.
# Usage: autoplay_wins.sh DOWNTOWN DATA_DIR N [--coins MIN] [--line PATTERN] -- AUTOPLAY_OPTIONS...
set -u
downtown=$1 data=$2 won=$3
shift 3
coins= line=
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    case $1 in
    --coins) coins=$2 ;;
    --line) line=$2 ;;
    *) echo "autoplay_wins.sh: unknown option $1" && exit 2 ;;
    esac
    shift 2
done
shift
rm -rf "$data"
out=$("$downtown" --headless --data-dir "$data" "$@")
status=$?
echo "$out"
[ $status -eq 0 ] || { echo "FAILED: status $status"; exit 1; }
echo "$out" | grep -q "^autoplay: $won of $won won" || { echo "FAILED: not $won of $won won"; exit 1; }
if [ -n "$line" ] && ! echo "$out" | grep -q -- "$line"; then
    echo "FAILED: no line matching $line"
    exit 1
fi
[ -z "$coins" ] && exit 0
echo "expect pref int Coin >= $coins" >"$data/saved.scenario"
"$downtown" --headless --data-dir "$data" --scenario "$data/saved.scenario"
