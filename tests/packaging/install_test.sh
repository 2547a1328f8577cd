#!/usr/bin/env bash
# Installs the build into a temporary prefix, then runs the installed programs from a folder
# outside the source tree while the build and source trees are hidden (a private mount
# namespace lays empty folders over them) and, when run as root, as the unprivileged user
# nobody: a path into the build tree left in the installed files fails here.
# Usage: install_test.sh BUILD_DIR SOURCE_DIR APP_ID VERSION
set -u
build="$1" source="$2" app_id="$3" version="$4"
fail() { echo "FAIL: $*"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }

# What lands where.
for f in bin/tessarimbolux bin/tessarimbolux-cli \
         "share/applications/$app_id.desktop" "share/metainfo/$app_id.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/$app_id.svg" \
         "share/icons/hicolor/48x48/apps/$app_id.png" "share/icons/hicolor/256x256/apps/$app_id.png" \
         share/man/man1/tessarimbolux-cli.1 share/man/man1/tessarimbolux.1; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
# The program's own tool icons, every drawing of every size, in the hicolor theme.
own_icons=0
for svg in "$source"/frame/icons/*x*/tessarimbolux-*.svg; do
  size="$(basename "$(dirname "$svg")")"
  cmp -s "$svg" "$prefix/share/icons/hicolor/$size/actions/$(basename "$svg")" ||
    fail "the tool icon $size/$(basename "$svg") is not installed"
  own_icons=$((own_icons + 1))
done
[ "$own_icons" -gt 0 ] || fail "no tool icons found in $source/frame/icons"
plugin="$(find "$prefix/lib" -path '*/tessarimbolux/components/libvestrel.so' | head -n 1)"
[ -n "$plugin" ] || fail "no libvestrel.so in a lib/…/tessarimbolux/components folder"
echo "component: ${plugin#$prefix/}"

# A PNG's width and height are the big-endian numbers at bytes 16 and 20.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 48 256; do
  got="$(png_size "$prefix/share/icons/hicolor/${size}x${size}/apps/$app_id.png")"
  [ "$got" = "${size}x${size}" ] || fail "the ${size} px icon is $got"
done

for elf in "$prefix/bin/tessarimbolux" "$prefix/bin/tessarimbolux-cli" "$plugin"; do
  if readelf -d "$elf" | grep -E '\((RPATH|RUNPATH)\)'; then
    fail "$(basename "$elf") carries a library search path"
  fi
done

# The answer the installed tool must give, from the built one.
mkdir -p "$work/outside" "$work/home"
cat >"$work/outside/cast_args.sh" <<'ARGS'
cast=(cast --date 1990-11-25 --time 08:30 --sex 男 --format report --clock "2024-01-01 12:00:00")
ARGS
source "$work/outside/cast_args.sh"
QT_QPA_PLATFORM=offscreen "$build/bin/tessarimbolux-cli" "${cast[@]}" >"$work/expected.txt" ||
  fail "the built tool cannot cast"

cat >"$work/outside/inside.sh" <<'INSIDE'
set -u
fail() { echo "FAIL: $*"; exit 1; }
cd "$work/outside"
source ./cast_args.sh
[ ! -e "$build/CMakeCache.txt" ] && [ ! -e "$source/CMakeLists.txt" ] ||
  fail "the build or source tree is still visible"
export HOME="$work/home" XDG_DATA_HOME="$work/home/share" XDG_CONFIG_HOME="$work/home/config"
export QT_QPA_PLATFORM=offscreen
unset XDG_RUNTIME_DIR DISPLAY WAYLAND_DISPLAY

[ "$("$prefix/bin/tessarimbolux-cli" --version)" = "tessarimbolux-cli $version" ] ||
  fail "tessarimbolux-cli --version"
[ "$("$prefix/bin/tessarimbolux" --version)" = "Tessarimbolux $version" ] ||
  fail "tessarimbolux --version"
"$prefix/bin/tessarimbolux-cli" "${cast[@]}" >got.txt 2>cast.err || { cat cast.err; fail "installed cast"; }
cmp -s got.txt "$work/expected.txt" || { diff got.txt "$work/expected.txt" | head; fail "installed cast differs"; }
year="$("$prefix/bin/tessarimbolux-cli" component Vestrel2.Vestrel 0x6003002C "2004-02-04 18:23" 2>&1)" ||
  fail "the installed tool cannot load the component: $year"
echo "component call: $year"

# The desktop program: its calendar control comes from the installed component library.
"$prefix/bin/tessarimbolux" >program.log 2>&1 &
pid=$!
loaded=0
for _ in $(seq 1 200); do
  grep -qF "$plugin" "/proc/$pid/maps" 2>/dev/null && { loaded=1; break; }
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
[ "$loaded" -eq 1 ] || { kill -KILL "$pid" 2>/dev/null; cat program.log; fail "the program did not load $plugin"; }
for _ in $(seq 1 100); do
  [ -d "$XDG_DATA_HOME/Tessarimbolux/命理知识" ] && break
  sleep 0.1
done
sleep 1
kill -TERM "$pid"
for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && { kill -KILL "$pid"; fail "the program did not quit"; }
wait "$pid" || { cat program.log; fail "the program ended with status $?"; }
[ -d "$XDG_DATA_HOME/Tessarimbolux/命理知识" ] || fail "the program folder was not seeded"
echo "OK: the installed programs run without the build tree"
INSIDE

# Sanitizer suppression files named in the environment live in the source tree: the hidden run
# reads copies.
mkdir -p "$work/outside/sanitizers"
for var in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
  value="${!var:-}"
  file="$(sed -n 's/^\(.*:\)\{0,1\}suppressions=\([^:]*\).*/\2/p' <<<"$value")"
  if [ -n "$file" ] && [ -f "$file" ]; then
    copy="$work/outside/sanitizers/$var.supp"
    cp "$file" "$copy"
    export "$var=${value/suppressions=$file/suppressions=$copy}"
  fi
done

export work build source prefix plugin version
hide='mount -t tmpfs tmpfs "$build" && mount -t tmpfs tmpfs "$source"'
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$work/home" "$work/outside"
  unshare --mount --propagation private bash -c \
    "$hide && exec setpriv --reuid=nobody --regid=nogroup --clear-groups bash \"\$work/outside/inside.sh\""
else
  unshare --user --map-root-user --mount bash -c "$hide && exec bash \"\$work/outside/inside.sh\""
fi
