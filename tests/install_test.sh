#!/usr/bin/env bash
# The .deb from this build tree, unpacked into a temporary root: the game on its PATH, its
# desktop entry and metainfo valid, the icon a PNG, Depends and the copyright file as a bare
# system needs them, and the installed binary runs headless.
# install_test.sh BUILD_DIR
set -euo pipefail
build="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
(cd "$tmp" && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >"$tmp/cpack.log") ||
    { cat "$tmp/cpack.log"; exit 1; }
deb="$(ls "$tmp"/out/ringside_*.deb)"
dpkg-deb -x "$deb" "$tmp/root"
depends="$(dpkg-deb -f "$deb" Depends)"
# SDL2 comes from the linked libraries; EGL and Mesa's drivers are opened at run time, so
# only Depends brings them to a bare system.
for p in libsdl2 libegl1 libgl1-mesa-dri fonts-dejavu-core; do
    grep -q "$p" <<<"$depends" || { echo "Depends lacks $p: $depends"; exit 1; }
done
[ -s "$tmp/root/usr/share/doc/ringside/copyright" ] || { echo "no copyright file"; exit 1; }
id=org.ringside.Ringside
desktop-file-validate "$tmp/root/usr/share/applications/$id.desktop"
appstreamcli validate --no-net "$tmp/root/usr/share/metainfo/$id.metainfo.xml"
file "$tmp/root/usr/share/icons/hicolor/256x256/apps/$id.png" | grep -q "PNG image data, 256 x 256"
export PATH="$tmp/root/usr/bin:$PATH" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
[ "$(command -v ringside)" = "$tmp/root/usr/bin/ringside" ]
ringside --headless --frames 60
echo "installed game ran"
