# Shared by the end-to-end scripts; sourced, not run.

# require_tools TOOL...: ends the test as skipped (77) when one of the tools is missing.
require_tools() {
  local tool
  for tool in "$@"; do
    if ! command -v "$tool" >/dev/null 2>&1; then
      echo "SKIP: $tool is not installed"
      exit 77
    fi
  done
}

# settle_screen SECONDS: waits until the screen has come to rest, the program having drawn all it
# was asked to; fails when it does not within SECONDS.
settle_screen() {
  python3 -B "$(dirname "${BASH_SOURCE[0]}")/polling.py" settle "$1"
}

# wait_until PID SECONDS WHAT CONDITION...: runs the command CONDITION a tenth of a second apart
# until it succeeds. Fails when the program PID ends first, or (killing it) when SECONDS pass;
# WHAT, "its window shown" for example, names what was awaited in the message.
wait_until() {
  local pid="$1" seconds="$2" what="$3"
  shift 3
  local end=$((SECONDS + seconds))
  until "$@"; do
    if ! kill -0 "$pid" 2>/dev/null; then echo "FAIL: the program ended before $what"; return 1; fi
    if [ "$SECONDS" -ge "$end" ]; then
      echo "FAIL: not $what within $seconds s"
      kill -KILL "$pid"
      return 1
    fi
    sleep 0.1
  done
}

# main_window_shown: whether the program's main window is on the display.
main_window_shown() {
  xwininfo -name Tessarimbolux >/dev/null 2>&1
}

# stop_program PID SECONDS: asks the program to quit as the exit command does and waits for it;
# fails (killing it) when it does not end in time, or ends with a non-zero status.
stop_program() {
  local pid="$1" seconds="$2"
  kill -TERM "$pid"
  for _ in $(seq 1 $((seconds * 10))); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "FAIL: the program did not answer a termination request within $seconds s"
    kill -KILL "$pid"
    return 1
  fi
  wait "$pid"
  local rc=$?
  [ "$rc" -eq 0 ] || { echo "FAIL: exit status $rc"; return 1; }
}

# run_driver DISPLAY_BASE ARTIFACTS SHOTS DRIVER ARG...: runs the Python driver under an Xvfb
# server of its own (1600x1000, display DISPLAY_BASE + pid % 600) with a fresh program folder,
# removed at the end; an ARG of {home} stands for that folder. The old screenshots matching the
# pattern SHOTS in the folder ARTIFACTS are removed first.
run_driver() {
  local base="$1" artifacts="$2" shots="$3" driver="$4"
  shift 4
  require_tools xvfb-run import xwininfo xdotool python3
  local python=/usr/bin/python3
  [ -x "$python" ] || python="$(command -v python3)"
  e2e_home="$(mktemp -d)"
  trap 'rm -rf "$e2e_home"' EXIT
  mkdir -p "$artifacts" "$e2e_home/run" && chmod 700 "$e2e_home/run"
  rm -f "$artifacts"/$shots
  local args=() a
  for a in "$@"; do args+=("${a//\{home\}/$e2e_home}"); done
  env -u QT_QPA_PLATFORM HOME="$e2e_home" XDG_DATA_HOME="$e2e_home/share" \
    XDG_CONFIG_HOME="$e2e_home/config" XDG_RUNTIME_DIR="$e2e_home/run" LANG=C.UTF-8 LC_ALL=C.UTF-8 \
    xvfb-run -a -n $((base + $$ % 600)) -s "-screen 0 1600x1000x24 -noreset" \
    "$python" -u "$driver" "${args[@]}"
}
