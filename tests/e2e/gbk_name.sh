#!/usr/bin/env bash
# Opens a report whose file name is GBK bytes (张三.rtf, as a Chinese system names it) the way a
# desktop's "Open with" does, under Xvfb: the program must read that very file (it enters the
# recent-files list under its own bytes), show no error, and stay responsive. The screenshot,
# the document captioned 张三.rtf, is kept as an artifact.
# Usage: gbk_name.sh PROGRAM SCREENSHOT.png
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program="$1"
shot="$2"

inside_display() {
  local folder file recent
  folder="$(mktemp -d)"
  file="$folder/$(printf '\xd5\xc5\xc8\xfd').rtf"
  printf '{\\rtf1\\ansi\\ansicpg936 \\fs40 \\'"'"'d5\\'"'"'c5\\'"'"'c8\\'"'"'fd\\par}' > "$file"
  recent="$XDG_DATA_HOME/Tessarimbolux/最近的文件.lst"
  "$program" "$file" &
  local pid=$! opened=0
  for _ in $(seq 1 300); do
    if [ -f "$recent" ] && LC_ALL=C grep -qF "$file" "$recent"; then opened=1; break; fi
    if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: the program ended before opening the file"; return 1; fi
    sleep 0.1
  done
  settle_screen 20 || { kill -KILL "$pid"; return 1; }
  timeout 20 import -window root "$shot" || { echo "FAIL: screenshot"; kill -KILL "$pid"; return 1; }
  if [ "$opened" -ne 1 ]; then
    echo "FAIL: the file named in GBK was not opened within 30 s (see $shot)"
    kill -KILL "$pid"
    return 1
  fi
  if xwininfo -root -tree | grep -q '打开失败'; then
    echo "FAIL: an error was shown (see $shot)"
    kill -KILL "$pid"
    return 1
  fi
  stop_program "$pid" 10 || return 1
  [ "$(ls -A "$folder" | wc -l)" -eq 1 ] || { echo "FAIL: a second file appeared beside it"; return 1; }
  rm -rf "$folder"
  echo "OK: the file named in GBK opened; screenshot saved as $shot"
}

if [ "${3:-}" = "--inside-display" ]; then
  inside_display
  exit $?
fi

require_tools xvfb-run import xwininfo python3
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$shot"
mkdir -p "$home/run" && chmod 700 "$home/run"
env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  xvfb-run -a -s "-screen 0 1400x900x24 -noreset" bash "$0" "$program" "$shot" --inside-display
