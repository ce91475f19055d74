#!/bin/sh
# The command line drives the race screen: a tap on the pause button pauses, the dump shows the panel it
# opened, each scene change is told, and a tap on a missing object names it and fails the run.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
printf '0.5 tap RaceCanvas/Pause\n' > "$dir/good.txt"
printf '0.5 tap RaceCanvas/Pause\n1 tap RaceCanvas/Nope\n' > "$dir/bad.txt"

"$game" --headless --scene 2 --seconds 1.5 --input "$dir/good.txt" --dump-ui > "$dir/out" 2> "$dir/err" \
    || fail "a good script ended the run with an error"
grep -qx 'scene none -> Map2 at 0.00' "$dir/out" || fail "no narration of the scene change"
grep -qx 'scene Map2' "$dir/out" || fail "the dump does not start with the scene"
grep -qx 'button RaceCanvas/PausePanel/Play on _play Hide' "$dir/out" || fail "the pause panel is not shown"

"$game" --headless --scene 2 --seconds 1.5 --input "$dir/bad.txt" > "$dir/out" 2> "$dir/err" \
    && fail "a tap on a missing object passed"
grep -q 'input: tap RaceCanvas/Nope: there is no such object' "$dir/err" || fail "no error line naming the path"
echo ok
