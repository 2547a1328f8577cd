#!/usr/bin/env bash
# End-to-end 专业细盘 under Xvfb on a fresh program folder: cast, open the window from the 视图
# menu, click a luck pillar and one of its years, save the picture through 保存图片…. The
# screenshot of the window and the saved picture go to the folder given.
# Usage: details.sh PROGRAM ARTIFACT_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run_driver 2000 "$2" 'e2e_details_*.png' "$here/details_driver.py" "$1" "$2" '{home}'
