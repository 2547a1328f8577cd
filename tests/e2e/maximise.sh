#!/usr/bin/env bash
# End-to-end maximising under Xvfb on a fresh program folder: the report maximised, the
# birth-data form brought forward keeps its frame and place. Screenshots go to the folder
# given. Usage: maximise.sh PROGRAM ARTIFACT_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run_driver 2600 "$2" 'e2e_maximise_*.png' "$here/maximise_driver.py" "$1" "$2"
