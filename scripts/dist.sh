#!/usr/bin/env bash
# Makes the release archive of the program folder from a finished build:
#   <build>/orvella-<version>-<system>-<architecture>.tar.gz
# holding one folder, Orvella/, as `make install` lays it out (with a fresh password file holding the
# first password), the executable stripped, LEGGIMI.txt, and aggiungi-al-menu.sh with the icons it puts
# in the user's menu.
set -eu
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(realpath -- "${1:-build}")"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || { echo "no configured build in $build" >&2; exit 1; }
. /etc/os-release
name="orvella-$version-$ID${VERSION_ID:-}-$(dpkg --print-architecture)"
stage="$build/dist"
rm -rf -- "$stage"
mkdir -p -- "$stage"
cmake --install "$build" --component program --strip --prefix "$stage/Orvella"
cp -- "$root/packaging/LEGGIMI.txt" "$stage/Orvella/LEGGIMI.txt"
# The menu entry and the icon for whoever unpacks it, without the sources: the script and the pictures
# make install-menu uses.
install -m 755 -- "$root/packaging/aggiungi-al-menu.sh" "$stage/Orvella/aggiungi-al-menu.sh"
install -D -m 644 -- "$root/assets/orvella.svg" "$stage/Orvella/icone/orvella.svg"
for png in "$build"/packaging/icons/*x*/orvella.png; do
  [ -f "$png" ] || continue
  size="$(basename "$(dirname "$png")")"
  install -D -m 644 -- "$png" "$stage/Orvella/icone/$size/orvella.png"
done
# The same archive whoever makes it: fixed owner, names in order.
tar -C "$stage" --owner=0 --group=0 --numeric-owner --sort=name -czf "$build/$name.tar.gz" Orvella
echo "$build/$name.tar.gz"
tar -tvzf "$build/$name.tar.gz"
