#!/bin/sh
# The accessibility example script from the command line: every choice tapped in the popup is in the
# profile afterwards, and the battle it starts opens its race map.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
examples="$2"

"$game" --headless --store "$dir/access.db" --seconds 12 --input "$examples/input/accessibility.txt" --dump-profile \
    > "$dir/out" 2> "$dir/err" || fail "the accessibility run failed"
[ "$(value JoystickSize)" = 2 ] || fail "JoystickSize $(value JoystickSize), not large"
[ "$(value JoystickSide)" = 1 ] || fail "JoystickSide $(value JoystickSide), not right"
for flag in ReducedMotion ColourSafeCues LargerText; do
    [ "$(value $flag)" = 1 ] || fail "$flag is not on"
done
grep -q '^scene Menu -> Map' "$dir/out" || fail "the battle did not open a race map"
echo ok
