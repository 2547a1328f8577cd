#!/usr/bin/env bash
# End-to-end case library under Xvfb on a fresh program folder: cast, save the report, open the
# 命例库, filter by the day pillar and open the case; screenshots of the filtered library and of
# the opened case. Usage: case_library.sh PROGRAM CLI LIBRARY.png OPENED.png
set -u
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
for tool in xvfb-run import xwininfo python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
rm -f "$3" "$4"
mkdir -p "$home/run" && chmod 700 "$home/run"
env -u QT_QPA_PLATFORM HOME="$home" XDG_DATA_HOME="$home/share" XDG_CONFIG_HOME="$home/config" \
  XDG_RUNTIME_DIR="$home/run" \
  xvfb-run -a -s "-screen 0 1400x900x24" "$python" "$here/case_library_driver.py" "$1" "$2" "$3" "$4"
