#!/usr/bin/env bash
# Makes the flag pictures content/textures/flag/<code>.png (64x48) from the flag-icons npm package.
#
# The package is fetched once with `npm pack` into a cache folder (build-deps/ by default) and its
# 4:3 SVGs are turned into PNGs with rsvg-convert (Debian: librsvg2-bin). Running it again only
# converts what is missing or older than the package. "default.png" is the package's unknown flag.
#
#   tools/flags/make_flags.sh [--cache DIR] [--out DIR] [--force]
set -euo pipefail

version="7.6.0"
root="$(cd "$(dirname "$0")/../.." && pwd)"
cache="$root/build-deps"
out="$root/content/textures/flag"
force=0
while [ $# -gt 0 ]; do
  case "$1" in
    --cache) cache="$2"; shift 2 ;;
    --out) out="$2"; shift 2 ;;
    --force) force=1; shift ;;
    *) echo "make_flags: unknown argument $1" >&2; exit 2 ;;
  esac
done

command -v rsvg-convert >/dev/null || { echo "make_flags: rsvg-convert missing (apt-get install librsvg2-bin)" >&2; exit 1; }

tarball="$cache/flag-icons-$version.tgz"
if [ ! -s "$tarball" ]; then
  command -v npm >/dev/null || { echo "make_flags: npm missing and $tarball not cached" >&2; exit 1; }
  mkdir -p "$cache"
  (cd "$cache" && npm pack --silent "flag-icons@$version" >/dev/null)
fi

unpacked="$cache/flag-icons-$version"
if [ ! -d "$unpacked/package/flags/4x3" ]; then
  rm -rf "$unpacked"
  mkdir -p "$unpacked"
  tar -xzf "$tarball" -C "$unpacked"
fi

mkdir -p "$out"
convert_one() {  # svg png
  if [ "$force" -eq 1 ] || [ ! -s "$2" ] || [ "$1" -nt "$2" ]; then
    rsvg-convert --width 64 --height 48 --format png --output "$2.tmp" "$1"
    mv "$2.tmp" "$2"
  fi
}

count=0
for svg in "$unpacked"/package/flags/4x3/??.svg; do
  code="$(basename "$svg" .svg)"
  [ "$code" = "xx" ] && continue  # not a country: it becomes the default flag below
  convert_one "$svg" "$out/$code.png"
  count=$((count + 1))
done
convert_one "$unpacked/package/flags/4x3/xx.svg" "$out/default.png"
cp "$unpacked/package/LICENSE" "$out/LICENSE.flag-icons"
echo "make_flags: $count country flags and default.png in $out"
