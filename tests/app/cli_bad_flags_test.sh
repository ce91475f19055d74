#!/bin/sh
# Every flag with a bad value stops the game at once with status 2 and one line naming the flag;
# --help lists the scenes; an unknown profile key in --set is a warning with the nearest known key.
. "$(dirname "$0")/../support/cli.sh"
game="$1"

check() {  # flag-name, then the arguments
    flag="$1"
    shift
    timeout 20 "$game" --headless "$@" > "$dir/out" 2> "$dir/err"
    status=$?
    [ $status -eq 2 ] || fail "$* exited $status, not 2"
    [ "$(grep -vc '^ALSA' "$dir/err")" -eq 1 ] || fail "$* printed more than one line"
    grep -q -- "$flag" "$dir/err" || fail "$* did not name $flag"
}
check --frobnicate --frobnicate
check --seconds --seconds nan
check --seconds --seconds 1e19
check --seconds --seconds -1
check --frames --frames 9223372036854775807
check --seed --seed -1
check --seed --seed 18446744073709551616
check --set --set Music=float:nan
check --set --set Gem=int:99999999999
check --store --store ""
check --store --store "$dir/no-such-folder/p.db"
check --store --store "$dir"
check --clock --clock 2026-13-01T00:00:00
check --input --input "$dir/missing.txt"
check --screenshot --screenshot "$dir/x.png"
check 99 --scene 99

"$game" --help > "$dir/out" 2> "$dir/err" || fail "--help failed"
grep -q "Floating" "$dir/out" || fail "--help does not list the scenes"
grep -q "Examples" "$dir/out" || fail "--help gives no examples"

"$game" --headless --seconds 0.1 --store "$dir/p.db" --set Gems=int:5 > "$dir/out" 2> "$dir/err" \
    || fail "an unknown --set key stopped the run"
grep -q "no such key (nearest: Gem)" "$dir/err" || fail "no warning with the nearest key"
echo ok
