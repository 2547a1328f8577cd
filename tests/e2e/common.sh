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
