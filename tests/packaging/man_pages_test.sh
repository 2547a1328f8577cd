#!/usr/bin/env bash
# The generated manual pages format without a warning, and tessarimbolux-cli(1) has a section
# for every command the tool lists. Usage: man_pages_test.sh MAN_DIR CLI
set -u
dir="$1" cli="$2"
status=0
for page in "$dir"/tessarimbolux.1 "$dir"/tessarimbolux-cli.1; do
  [ -s "$page" ] || { echo "FAIL: $page is missing"; exit 1; }
  warnings="$(groff -k -man -Tutf8 -ww -z "$page" 2>&1)"
  [ -z "$warnings" ] || { echo "FAIL: $(basename "$page"): $warnings"; status=1; }
done
commands="$("$cli" --help | sed -n 's/^  \([^\t]*\)\t.*/\1/p')"
[ -n "$commands" ] || { echo "FAIL: no commands in --help"; exit 1; }
for c in $commands; do
  grep -qxF ".SS ${c//-/\\-}" "$dir/tessarimbolux-cli.1" || { echo "FAIL: no section for $c"; status=1; }
done
[ "$status" -eq 0 ] && echo "OK: $(echo $commands | wc -w) commands"
exit "$status"
