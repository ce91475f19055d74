#!/bin/sh
# A headless race played with scripted input (jumps, a pause, a camera drag) is recorded beside its store; --replay tells it again line for
# line. A recording of changed content says so and exits 1; a damaged file exits 2.
# The run stops in the lobby, before the next race opens: a recording covers one race.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
printf '2 jump\n4 tap RaceCanvas/Pause\n6 tap RaceCanvas/PausePanel/Play\n9 touch_begin 0 1000 500\n9.5 touch_move 0 600 540\n10 touch_end 0\n15 jump\n' > "$dir/input.txt"

"$game" --headless --store "$dir/p.db" --scene 3 --battle --autopilot --input "$dir/input.txt" --seconds 85 --seed 8 \
    > "$dir/race" 2> "$dir/err" || fail "the race run failed"
grep -q 'the round is decided' "$dir/race" || fail "the race was not decided"
replay="$dir/race-000001.replay"
[ -f "$replay" ] || fail "no recording next to the store"

"$game" --headless --replay "$replay" > "$dir/out" 2> "$dir/err" || fail "the replay failed"
diff "$dir/race" "$dir/out" > "$dir/diff" || { cat "$dir/diff"; fail "the replay narrates another race"; }

sed 's/^content .*/content 1/' "$replay" > "$dir/changed.replay"
"$game" --headless --replay "$dir/changed.replay" > "$dir/out" 2> "$dir/err"
[ $? -eq 1 ] || fail "a recording of changed content did not exit 1"
grep -q 'has changed since the race was recorded' "$dir/err" || fail "no line saying the content changed"
[ -s "$dir/out" ] && fail "a refused replay still played"

head -c 200 "$replay" > "$dir/cut.replay"
"$game" --headless --replay "$dir/cut.replay" > "$dir/out" 2> "$dir/err"
[ $? -eq 2 ] || fail "a cut recording did not exit 2"
[ "$(wc -l < "$dir/err")" -eq 1 ] || fail "a cut recording is not one error line"
echo ok
