#!/bin/sh
# The bar's buttons tapped from an input file: the race watched at 4x narrates exactly as the one left at
# normal speed, and its recording replays to the same narration.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
examples="$2"

mkdir "$dir/plain" "$dir/fast"
"$game" --headless --store "$dir/plain/p.db" --scene 2 --battle --autopilot --seed 7 --seconds 80 \
    > "$dir/plain.out" 2> "$dir/err" || fail "the plain run failed"
"$game" --headless --store "$dir/fast/p.db" --scene 2 --battle --autopilot --seed 7 --seconds 80 \
    --input "$examples/input/spectate.txt" --dump-ui > "$dir/fast.out" 2> "$dir/err" || fail "the watched run failed"
grep -q 'the round is decided' "$dir/plain.out" || fail "the round was not decided"
grep -v '^text \|^button \|^scene [^ ]*$' "$dir/fast.out" > "$dir/fast.race"
diff "$dir/plain.out" "$dir/fast.race" > "$dir/diff" || { cat "$dir/diff"; fail "the fast-forwarded round went another way"; }
grep -q '^text RaceCanvas/Spectate' "$dir/fast.out" && fail "the bar is still up in the lobby"

"$game" --headless --replay "$dir/fast/race-000001.replay" > "$dir/replay.out" 2> "$dir/err" || fail "the replay failed"
sed '/-> Floating/q' "$dir/plain.out" > "$dir/plain.race"
diff "$dir/plain.race" "$dir/replay.out" > "$dir/diff" || { cat "$dir/diff"; fail "the replay narrates another race"; }
echo ok
