#!/bin/sh
# The wardrobe and lucky-spin example scripts from the command line: a character bought and equipped
# runs in the player's roster slot of the next race, and a paid spin charges ten gems and pays a prize.
. "$(dirname "$0")/../support/cli.sh"
game="$1"
examples="$2"

"$game" --headless --store "$dir/wardrobe.db" --set Gem=int:5000 --seconds 14 \
    --input "$examples/input/wardrobe.txt" --dump-profile > "$dir/out" 2> "$dir/err" || fail "the wardrobe run failed"
[ "$(value Human_2)" = 1 ] || fail "character 2 was not bought"
[ "$(value ChooseCharacters)" = 2 ] || fail "character 2 is not equipped"
[ "$(value Gem)" = 4800 ] || fail "Gem $(value Gem) after a 200-gem character"
[ "$(value "IndexHuman_$(value IndexPlayer)")" = 2 ] || fail "the player's roster slot does not run character 2"

"$game" --headless --store "$dir/spin.db" --set Gem=int:5000 --seconds 25 \
    --input "$examples/input/spin.txt" --dump-profile > "$dir/out" 2> "$dir/err" || fail "the spin run failed"
[ "$(value USING_GEM)" = 10 ] || fail "the paid spin did not charge 10 gems"
[ "$(value Gem)" = 4995 ] || fail "Gem $(value Gem): the default seed's spin pays the five-gem segment"
echo ok
