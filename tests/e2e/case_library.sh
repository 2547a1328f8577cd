#!/usr/bin/env bash
# End-to-end case library under Xvfb on a fresh program folder: cast, save the report into the
# case folder, open the 命例库, filter by the day pillar and open the case. Screenshots of the
# filtered library and of the opened case go to the folder given.
# Usage: case_library.sh PROGRAM CLI ARTIFACT_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run_driver 1400 "$3" 'e2e_case_*.png' "$here/case_library_driver.py" "$1" "$2" "$3" '{home}'
