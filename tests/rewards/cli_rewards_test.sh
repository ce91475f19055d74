#!/bin/sh
# The reward screens from the command line, as a player's script plays them: a week of daily claims over
# seven launches on seven dates, a second claim and a closed video that pay nothing, and the example
# script that takes the online gift and watches a shop video.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
examples="$2"

printf '2 tap Canvas/Dailyreward/Card/Claim\n' > "$dir/claim.txt"
expected="5 15 30 50 75 105 105"
day=11
for gems in $expected; do
    "$game" --headless --store "$dir/week.db" --clock 2026-12-${day}T09:00:00 --seconds 3 --input "$dir/claim.txt" \
        --dump-profile > "$dir/out" 2> "$dir/err" || fail "the claim on day $day failed"
    [ "$(value Gem)" = "$gems" ] || fail "day $day: Gem $(value Gem), expected $gems"
    day=$((day + 1))
done
[ "$(value COUNTDAYCOMPLITE)" = 7 ] || fail "the week is not claimed whole"
[ "$(value "Human_$(value HumanDaily)")" = 1 ] || fail "the seventh day gave no character"

printf '2 tap Canvas/Dailyreward/Card/Claim\n2.5 tap Canvas/Dailyreward/Card/Claim\n' > "$dir/twice.txt"
"$game" --headless --store "$dir/twice.db" --seconds 3 --input "$dir/twice.txt" --dump-profile > "$dir/out" 2> "$dir/err" \
    && fail "a second claim went through"
grep -q 'input: tap Canvas/Dailyreward/Card/Claim: it is inactive' "$dir/err" || fail "the second claim's button was there"
[ "$(value Gem)" = 5 ] || fail "two claims paid $(value Gem)"

printf '1.5 advert close\n2 tap Canvas/Dailyreward/Card/ClaimX2\n' > "$dir/closed.txt"
"$game" --headless --store "$dir/closed.db" --seconds 4 --input "$dir/closed.txt" --dump-profile > "$dir/out" 2> "$dir/err" \
    || fail "the closed video's run failed"
grep -q 'Closed rewarded from: .* -> Completed False' "$dir/err" || fail "no line for the closed video"
[ -z "$(value Gem)" ] && [ "$(value COUNTDAYCOMPLITE)" = 0 ] || fail "a closed video paid"

"$game" --headless --store "$dir/gift.db" --seconds 1000 --input "$examples/input/gift-and-shop.txt" --dump-profile \
    > "$dir/out" 2> "$dir/err" || fail "the gift-and-shop example failed"
[ "$(value Gem)" = 20 ] || fail "gift-and-shop ends with Gem $(value Gem), expected 20"
[ "$(value GiftOnLine)" = 0 ] || fail "the gift is still waiting"
echo ok
