# The common start of the command-line tests, sourced by each: a scratch folder removed at the end,
# `fail` that shows what the game printed, and `value` that reads one key of a --dump-profile.
set -u
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*"; cat "$dir/out" "$dir/err" 2>/dev/null; exit 1; }
value() { sed -n "s/^$1 [a-z]* //p" "$dir/out"; }
