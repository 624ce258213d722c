#!/bin/sh
# Installs the build into a fresh folder and checks what a desktop and the game look for there.
# Usage: check_install.sh <build folder> <install folder>
set -e
build=$1 prefix=$2
rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" > /dev/null
fail() { echo "install: $*"; exit 1; }
[ -x "$prefix/bin/rivold" ] || fail "no executable in bin/"
for f in sprites.json sounds.json rooms/rm_setup.json stages/campaign/rm_round_1.json; do
  [ -s "$prefix/share/rivold/$f" ] || fail "share/rivold/$f is missing"
done
[ -e "$prefix/share/rivold/contact" ] && fail "the contact sheets were installed"
desktop=$prefix/share/applications/rivold.desktop
[ -s "$desktop" ] || fail "no desktop entry"
grep -qx 'Exec=rivold' "$desktop" || fail "the desktop entry does not start rivold"
grep -qx 'Icon=rivold' "$desktop" || fail "the desktop entry names no icon"
icon=$prefix/share/icons/hicolor/128x128/apps/rivold.png
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || fail "the icon is not a PNG"
if command -v desktop-file-validate > /dev/null; then desktop-file-validate "$desktop" || fail "desktop entry"; fi
echo "installed: bin/rivold, share/rivold, the desktop entry and its icon"
