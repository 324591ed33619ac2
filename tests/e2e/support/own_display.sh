#!/usr/bin/env bash
# own_display.sh COMMAND...: runs the command on an X server of its own (Xvfb, 1280x1024, 24 bits)
# and ends the server after it, with the command's exit code. The server picks its display number
# itself (-displayfd) and says it once it takes clients, so any number of these run side by side:
# xvfb-run -a picks a free number before its server starts, and two of them can pick the same.
set -uo pipefail
[ $# -gt 0 ] || { echo "usage: own_display.sh COMMAND..." >&2; exit 2; }
folder=$(mktemp -d "${TMPDIR:-/tmp}/kobaltrix-display-XXXXXX")
server=""
finish() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$folder"
}
trap finish EXIT
trap 'exit 143' TERM INT

mkfifo "$folder/display"
# -noreset: by default the server starts itself over whenever its last client goes, which the
# tests' own xwininfo, xdotool and import calls make happen many times a second between two games.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/log" &
server=$!
# The number comes as a line once the server takes clients; end of file if it fails.
display=""
read -r -t 20 display <"$folder/display" || true
[ -n "$display" ] || { echo "Xvfb gave no display number within 20 s: $(cat "$folder/log")" >&2; exit 1; }
export DISPLAY=":$display"
unset XAUTHORITY
"$@"
