#!/usr/bin/env bash
# End-to-end birth abroad under Xvfb on a fresh program folder: the city picked on the form by
# its completer, cast, the report saved and its birth block read back. Screenshots go to the
# folder given. Usage: world_city.sh PROGRAM CLI ARTIFACT_FOLDER
set -u
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
run_driver 2600 "$3" 'e2e_world_city_*.png' "$here/world_city_driver.py" "$1" "$2" "$3"
