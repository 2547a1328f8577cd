#!/usr/bin/env bash
# End-to-end 专业细盘 under Xvfb on a fresh program folder: cast, open the window from the 视图
# menu, click a luck pillar and one of its years, save the picture through 保存图片…. The
# screenshot of the window and the saved picture go to the folder given.
# Usage: details.sh PROGRAM ARTIFACT_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
require_tools xvfb-run import xwininfo xdotool python3
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
mkdir -p "$2" "$home/run" && chmod 700 "$home/run"
rm -f "$2"/e2e_details_*.png
env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  xvfb-run -a -n $((2000 + $$ % 600)) -s "-screen 0 1600x1000x24 -noreset" \
  "$python" -u "$here/details_driver.py" "$1" "$2" "$home"
