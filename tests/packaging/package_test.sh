#!/usr/bin/env bash
# Builds the Debian package from the build folder and checks it: its name, its fields, that
# dpkg-shlibdeps computed the library dependencies and the run-time fonts and icon theme are
# named, the paths it installs, and that the programs unpacked from it run.
# Usage: package_test.sh BUILD_DIR APP_ID VERSION SOURCE_DIR
set -u
build="$1" app_id="$2" version="$3" source="$4"
fail() { echo "FAIL: $*"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack -G DEB"; }
deb="$work/tessarimbolux_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work"; fail "no tessarimbolux_${version}_amd64.deb"; }

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = tessarimbolux ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ "$(field Architecture)" = amd64 ] || fail "Architecture: $(field Architecture)"
depends="$(field Depends)"
echo "Depends: $depends"
names="$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")"
for dep in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6 \
           fonts-arphic-uming fonts-noto-cjk adwaita-icon-theme hicolor-icon-theme qt6-translations-l10n \
           libqt6sql6 libqt6sql6-sqlite; do
  grep -qxF "$dep" <<<"$names" || fail "Depends lacks $dep"
done
grep -qF 'libqt6core6 (>= ' <<<"$depends" || fail "library dependencies carry no versions (dpkg-shlibdeps not run?)"

dpkg-deb --contents "$deb" | awk '{print $6}' >"$work/contents"
for path in ./usr/bin/tessarimbolux ./usr/bin/tessarimbolux-cli \
            "./usr/lib/x86_64-linux-gnu/tessarimbolux/components/libvestrel.so" \
            "./usr/share/applications/$app_id.desktop" "./usr/share/metainfo/$app_id.metainfo.xml" \
            "./usr/share/icons/hicolor/scalable/apps/$app_id.svg" \
            "./usr/share/icons/hicolor/48x48/apps/$app_id.png" \
            "./usr/share/icons/hicolor/256x256/apps/$app_id.png" \
            ./usr/share/man/man1/tessarimbolux-cli.1 ./usr/share/man/man1/tessarimbolux.1; do
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
for svg in "$source"/frame/icons/*x*/tessarimbolux-*.svg; do
  path="./usr/share/icons/hicolor/$(basename "$(dirname "$svg")")/actions/$(basename "$svg")"
  grep -qxF "$path" "$work/contents" || fail "the package lacks $path"
done
if grep -vE '^\./(usr/?|usr/(bin|lib|share)(/.*)?)$' "$work/contents"; then
  fail "the package installs outside /usr/bin, /usr/lib and /usr/share"
fi
dpkg-deb --contents "$deb" | awk '$2 != "root/root" {print; bad=1} END {exit bad}' ||
  fail "files not owned by root"

# Unpacked into a throwaway root, the programs answer from there.
dpkg-deb -x "$deb" "$work/root"
[ "$("$work/root/usr/bin/tessarimbolux-cli" --version)" = "tessarimbolux-cli $version" ] || fail "--version"
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/tessarimbolux-cli" component Vestrel2.Vestrel \
  0x6003002C "2004-02-04 18:23" || fail "the unpacked tool cannot load the unpacked component"
man -l "$work/root/usr/share/man/man1/tessarimbolux-cli.1" 2>/dev/null | grep -q "cast" ||
  { command -v man >/dev/null && fail "the manual page does not render"; }
echo "OK: $(basename "$deb")"
