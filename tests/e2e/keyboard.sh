#!/usr/bin/env bash
# End-to-end cast by keyboard alone under Xvfb on a fresh program folder: no mouse event is
# sent. Screenshots go to the folder given. Usage: keyboard.sh PROGRAM CLI ARTIFACT_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run_driver 2000 "$3" 'e2e_keyboard_*.png' "$here/keyboard_driver.py" "$1" "$2" "$3"
