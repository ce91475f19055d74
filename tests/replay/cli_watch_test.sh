#!/bin/sh
# A headless select race, then --input taps on its results: "watch replay", next, previous. The replay
# narrates the race again line for line and hands back to the lobby; the profile is as the race left it.
# The example input file closes a replay half-way.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
examples="$2"
common="--headless --store $dir/p.db --scene 2 --autopilot --seed 3 --dump-profile"

printf '0 await Canvas/UIselect_mode/WatchReplay\n' > "$dir/input.txt"
"$game" $common --seconds 150 --input "$dir/input.txt" > "$dir/plain" 2> "$dir/err" || fail "the plain run failed"

rm -f "$dir"/p.db* "$dir"/*.replay
cat > "$dir/input.txt" <<'INPUT'
0 await Canvas/UIselect_mode/WatchReplay
0.5 tap Canvas/UIselect_mode/WatchReplay
4 tap ReplayViewer/ReplayCanvas/Controls/Next
5 tap ReplayViewer/ReplayCanvas/Controls/Previous
INPUT
"$game" $common --seconds 150 --input "$dir/input.txt" > "$dir/out" 2> "$dir/err" || fail "the watching run failed"
grep -q '^replay of Map2 opens from the lobby' "$dir/out" || fail "the replay did not open"
grep -q '^replay over, back in Floating' "$dir/out" || fail "the replay did not hand back"
# The race's narration, told again by the replay between those two lines.
sed -n '/^scene none -> Map2/,/^scene Map2 -> Floating/p' "$dir/out" | grep '^ ' > "$dir/race_lines"
sed -n '/^replay of/,/^replay over/p' "$dir/out" | grep '^ ' > "$dir/replay_lines"
[ -s "$dir/race_lines" ] || fail "no race narration"
diff "$dir/race_lines" "$dir/replay_lines" || fail "the replay narrates another race"
# The profile after watching is the one a run that only waited by the results ends with (the clock's keys aside).
grep -v '^_\|^Time' "$dir/plain" | grep ' int \| float \| string ' > "$dir/plain_profile"
grep -v '^_\|^Time' "$dir/out" | grep ' int \| float \| string ' > "$dir/watched_profile"
diff "$dir/plain_profile" "$dir/watched_profile" || fail "watching changed the profile"

# The example closes the replay half-way.
rm -f "$dir"/p.db* "$dir"/*.replay
"$game" --headless --store "$dir/p.db" --scene 2 --autopilot --seconds 110 --input "$examples/input/watch-replay.txt" \
    > "$dir/out" 2> "$dir/err" || fail "the example run failed"
grep -q '^replay closed, back in Floating' "$dir/out" || fail "the example did not close the replay"
echo ok
