#!/usr/bin/env bash
# Starts the program on a fresh program folder under Xvfb, waits for its main window, saves a
# screenshot and asks the program to quit (a termination signal closes the main window as the
# exit command does). Usage: smoke.sh PROGRAM SCREENSHOT.png
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
program="$1"
shot="$2"

# The part that runs inside the virtual display.
inside_display() {
  SECONDS=0
  "$program" &
  local pid=$!
  shown() {
    if command -v xwininfo >/dev/null 2>&1; then main_window_shown
    else [ "$SECONDS" -ge 8 ]  # without xwininfo, allow a generous start-up time
    fi
  }
  wait_until "$pid" 30 "its window titled Tessarimbolux shown" shown || return 1
  settle_screen 20 || { kill -KILL "$pid"; return 1; }  # the update history of the first activation
  timeout 20 import -window root "$shot" || { echo "FAIL: screenshot"; kill -KILL "$pid"; return 1; }
  stop_program "$pid" 10 || return 1
  [ -d "$XDG_DATA_HOME/Tessarimbolux/命理知识" ] || { echo "FAIL: program folder not seeded"; return 1; }
  echo "OK: screenshot saved as $shot"
}

if [ "${3:-}" = "--inside-display" ]; then
  inside_display
  exit $?
fi

require_tools xvfb-run import python3
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$shot"
mkdir -p "$home/run" && chmod 700 "$home/run"
env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" \
  xvfb-run -a -s "-screen 0 1400x900x24 -noreset" bash "$0" "$program" "$shot" --inside-display
