#!/bin/sh
# The graphics example script from the command line: the three choices land in the profile and stay
# there on the next launch; a foreign stored value is reported and kept, never overwritten.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
examples="$2"

"$game" --headless --store "$dir/p.db" --seconds 5 --input "$examples/input/graphics.txt" --dump-profile \
    > "$dir/out" 2> "$dir/err" || fail "the graphics run failed"
[ "$(value FrameRateCap)" = 30 ] && [ "$(value Shadows)" = 0 ] && [ "$(value RenderScale)" = 75 ] ||
    fail "the choices were not saved"

"$game" --headless --store "$dir/p.db" --seconds 1 --dump-profile > "$dir/out" 2> "$dir/err" || fail "the second launch failed"
[ "$(value FrameRateCap)" = 30 ] && [ "$(value Shadows)" = 0 ] && [ "$(value RenderScale)" = 75 ] ||
    fail "the next launch changed the choices"

"$game" --headless --store "$dir/p.db" --seconds 1 --set RenderScale=int:80 --dump-profile > "$dir/out" 2> "$dir/err" ||
    fail "the launch with a foreign render scale failed"
grep -q "RenderScale holds 80" "$dir/err" || fail "the foreign render scale was not reported"
[ "$(value RenderScale)" = 80 ] || fail "the foreign value was overwritten"
echo ok
