#!/usr/bin/env bash
# End-to-end cast under Xvfb on a fresh program folder: pick a date, cast, wait for the report,
# screenshot the main window. Usage: cast.sh PROGRAM SCREENSHOT.png
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
require_tools xvfb-run import xwininfo python3
# The system's Python: the driver needs nothing beyond its standard library.
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$2"
mkdir -p "$home/run" && chmod 700 "$home/run"
env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" \
  xvfb-run -a -n $((800 + $$ % 600)) -s "-screen 0 1600x1000x24 -noreset" "$python" "$here/cast_driver.py" "$1" "$2"
