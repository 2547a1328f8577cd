#!/usr/bin/env bash
# End-to-end desktop conventions under Xvfb at 1600x1000 on a fresh program folder: the first
# cast shows the whole board, the Chinese file dialog, shortcuts, print preview, export to PDF
# and the recent-files list after a restart. Screenshots go to the folder given.
# Usage: desktop.sh PROGRAM ARTIFACT_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
require_tools xvfb-run import xwininfo xdotool python3 pdftotext
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$2" "$home/run" && chmod 700 "$home/run"
env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  xvfb-run -a -n $((200 + $$ % 600)) -s "-screen 0 1600x1000x24 -noreset" "$python" -u "$here/desktop_driver.py" "$1" "$2" "$home"
