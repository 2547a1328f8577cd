#!/usr/bin/env bash
# Opens the crafted RTF files of the corpus (pictures scaled to miles, chunks claiming a
# gigabyte, deep nesting, huge \bin, random bytes) in the real program as a desktop's "Open with"
# does, under Xvfb, and checks that it stays responsive: its window appears, a screenshot is
# taken, and it answers a termination request within seconds.
# Usage: hostile_files.sh PROGRAM SCREENSHOT.png CORPUS_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program="$1"
shot="$2"
corpus="$3"

inside_display() {
  local files=("$corpus"/*.rtf)
  "$program" "${files[@]}" &
  local pid=$!
  wait_until "$pid" 30 "its window titled Tessarimbolux shown" main_window_shown || return 1
  # The files open one after the other once start-up is over; when the last one named is open
  # it heads the recent-files list. A message about a file that cannot be opened holds back
  # the rest until it is answered: it shows as a window of its own. A frozen event loop shows
  # as a program that neither opens them nor hears the termination request.
  local recent="$XDG_DATA_HOME/Tessarimbolux/最近的文件.lst" last="${files[-1]}"
  files_opened() {
    { [ -f "$recent" ] && [ "$(tr -d '\r' < "$recent" | grep -m 1 -v '^$')" = "$last" ]; } ||
      xwininfo -root -tree | grep -q '打开失败'
  }
  wait_until "$pid" 60 "the files named all opened" files_opened || return 1
  settle_screen 20 || { kill -KILL "$pid"; return 1; }
  timeout 20 import -window root "$shot" || { echo "FAIL: screenshot"; kill -KILL "$pid"; return 1; }
  stop_program "$pid" 15 || return 1
  echo "OK: ${#files[@]} files opened; screenshot saved as $shot"
}

if [ "${4:-}" = "--inside-display" ]; then
  inside_display
  exit $?
fi

require_tools xvfb-run import xwininfo python3
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$shot"
mkdir -p "$home/run" && chmod 700 "$home/run"
env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" \
  xvfb-run -a -s "-screen 0 1400x900x24 -noreset" bash "$0" "$program" "$shot" "$corpus" --inside-display
