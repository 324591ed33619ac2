# Shared helpers of the end-to-end tests: a throwaway program folder, the game's trace and waits
# for its lines, polling with timeouts, windows found by name, keys typed one at a time as the game
# takes them, and the game's processes started and ended by their ids.
# Sourced by tests/e2e/*.sh, which get two arguments: the built kobaltrix and its program folder.
# Not a test itself (the test glob takes tests/e2e/*.sh only).

set -euo pipefail

# Silent sound unless a test chooses a driver itself, so a script run alone behaves as under
# ctest, also on a machine without a sound device.
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# All games of one user on a machine share one single-instance name, so a game started by any
# other program or test run would make these tests fail. Where a private network namespace can
# be had, the test runs in one: the name is private there, the X server stays reachable through
# its socket file.
if [ -z "${KOBALTRIX_E2E_PRIVATE:-}" ] && unshare -rn true 2>/dev/null; then
  export KOBALTRIX_E2E_PRIVATE=1
  exec unshare -rn bash "$0" "$@"
fi

E2E_STARTED_PIDS=()
E2E_FOLDER=""
GAME_ARGS=()  # the command line start_game gives the game

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Ends the games this test started: each runs in a process group of its own, so a message box
# it forked goes too. SDL turns SIGTERM into a quit request, which a game blocked in a box never
# reads, hence SIGKILL when TERM has not ended it soon.
e2e_cleanup() {
  local pid
  for pid in "${E2E_STARTED_PIDS[@]}"; do
    kill -TERM -- "-$pid" 2>/dev/null || true
  done
  for pid in "${E2E_STARTED_PIDS[@]}"; do
    wait_until 3 group_ended "$pid" || kill -KILL -- "-$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  done
  if [ -n "$E2E_FOLDER" ]; then
    # E2E_KEEP=FOLDER keeps what a run left (screenshots, the game's errors) for a look.
    [ -n "${E2E_KEEP:-}" ] && mkdir -p "$E2E_KEEP" && cp -r "$E2E_FOLDER"/. "$E2E_KEEP"/ 2>/dev/null
    rm -rf "$E2E_FOLDER"
  fi
  return 0
}

group_ended() {
  ! kill -0 -- "-$1" 2>/dev/null
}

# e2e_make_program_folder EXE GAME_DIR: a copy of the executable beside links to the data
# folders, so a test never writes into the build's program folder. Sets PROGRAM and GAME_EXE,
# and KOBALTRIX_KEY_SENDER when it is not set.
e2e_make_program_folder() {
  local exe=$1
  [ -x "$exe" ] || fail "no executable at $exe"
  [ -d "$2/Textures" ] || fail "no program folder with Textures at $2"
  E2E_DATA=$(cd "$2" && pwd)
  E2E_FOLDER=$(mktemp -d "${TMPDIR:-/tmp}/kobaltrix-e2e-XXXXXX")
  trap e2e_cleanup EXIT
  PROGRAM="$E2E_FOLDER/game"
  link_data_folders "$PROGRAM"
  cp "$exe" "$PROGRAM/kobaltrix"
  GAME_EXE="$PROGRAM/kobaltrix"
  e2e_start_trace "$E2E_FOLDER/trace"
  # The timed plays' key sender: ctest names it; a script run alone finds it in the build.
  export KOBALTRIX_KEY_SENDER=${KOBALTRIX_KEY_SENDER:-$(dirname "$exe")/../tests/kobaltrix_key_sender}
}

# link_data_folders FOLDER: FOLDER gets links to every data folder of the program folder.
link_data_folders() {
  local entry
  mkdir -p "$1"
  for entry in "$E2E_DATA"/*/; do
    ln -s "${entry%/}" "$1/$(basename "$entry")"
  done
}

# wait_until SECONDS COMMAND...: polls the command every 0.1 s; false when time runs out.
wait_until() {
  local seconds=$1
  shift
  local deadline=$((SECONDS + seconds))
  until "$@"; do
    [ "$SECONDS" -ge "$deadline" ] && return 1
    sleep 0.1
  done
}

# e2e_start_trace FILE: the games started from now on write their trace (KOBALTRIX_TRACE, see
# src/base/DiagnosticTrace.h) into FILE, emptied; wait_for_trace reads it from its start.
e2e_start_trace() {
  export KOBALTRIX_TRACE=$1
  : >"$KOBALTRIX_TRACE"
  TRACE_SEEN=0
}

# The trace's lines up to TRACE_SEEN have been seen: wait_for_trace looks at the lines after them.
TRACE_SEEN=0
trace_lines() {
  wc -l <"$KOBALTRIX_TRACE"
}
# trace_skip: what the trace holds so far counts as seen (before an action whose lines a test
# waits for).
trace_skip() {
  TRACE_SEEN=$(trace_lines)
}
# trace_line_after FROM PATTERN: the number and text (clock dropped) of the first line after line
# FROM whose text matches the extended regular expression ^PATTERN, or nothing.
trace_line_after() {
  awk -v from="$1" -v re="^$2" 'NR > from { text = $0; sub(/^[^ ]* /, "", text)
    if (text ~ re) { print NR " " text; exit } }' "$KOBALTRIX_TRACE"
}
# wait_for_trace SECONDS PATTERN [WHAT]: waits for a line of the game's trace after the lines seen
# whose text (after its clock) starts with PATTERN (an extended regular expression); it and the
# lines before it are seen then. Sets TRACE_TEXT to its text. Fails when the time runs out or the
# game started last (GAME_PID) ends first, naming WHAT (by default the pattern).
wait_for_trace() {
  local seconds=$1 pattern=$2 what=${3:-"the trace line \"$2\""} found deadline
  deadline=$((SECONDS + seconds))
  while :; do
    found=$(trace_line_after "$TRACE_SEEN" "$pattern")
    if [ -n "$found" ]; then
      TRACE_SEEN=${found%% *}
      TRACE_TEXT=${found#* }
      return 0
    fi
    if [ -n "${GAME_PID:-}" ] && process_ended "$GAME_PID"; then
      found=$(trace_line_after "$TRACE_SEEN" "$pattern")  # written just before the end
      [ -n "$found" ] && { TRACE_SEEN=${found%% *}; TRACE_TEXT=${found#* }; return 0; }
      fail "the game ended before $what: $(cat "${GAME_STDERR:-/dev/null}")"
    fi
    [ "$SECONDS" -ge "$deadline" ] &&
      fail "no $what within $seconds s; the trace's last lines: $(grep -v -e " frame " -e " input " "$KOBALTRIX_TRACE" | tail -n 6 | tr '\n' ';')"
    sleep 0.05
  done
}

# Only one game runs per user: wait while another one (another test run) holds the name.
instance_is_free() {
  ! grep -q "@Kobaltrix-$(id -u)\$" /proc/net/unix
}

wait_for_free_instance() {
  instance_is_free && return 0
  echo "another Kobaltrix is running; waiting for it to end" >&2
  wait_until 120 instance_is_free || fail "another Kobaltrix kept running"
}

# window_ids_titled TITLE: the ids of the windows titled exactly TITLE.
window_ids_titled() {
  xwininfo -root -tree | awk -v title="$1" '
    { start = index($0, "\""); if (start == 0) next
      rest = substr($0, start + 1); stop = index(rest, "\"")
      if (substr(rest, 1, stop - 1) == title) print $1 }'
}

has_window_titled() {
  [ -n "$(window_ids_titled "$1")" ]
}

# wait_for_window TITLE SECONDS: sets WINDOW to the id of the first window with that title.
wait_for_window() {
  wait_until "$2" has_window_titled "$1" || fail "no window titled \"$1\" within $2 s"
  WINDOW=$(window_ids_titled "$1" | head -n 1)
}

process_ended() {
  ! kill -0 "$1" 2>/dev/null
}

# wait_for_exit PID SECONDS: waits for the process to end and sets EXIT_CODE.
wait_for_exit() {
  wait_until "$2" process_ended "$1" || fail "process $1 still running after $2 s"
  EXIT_CODE=0
  wait "$1" || EXIT_CODE=$?
}

# start_game DIRECTORY STDERR_FILE: starts the game from DIRECTORY in a process group of its
# own; sets GAME_PID and GAME_STDERR.
start_game() {
  (cd "$1" && exec setsid "$GAME_EXE" "${GAME_ARGS[@]}" 2>"$2") &
  GAME_PID=$!
  GAME_STDERR=$2
  E2E_STARTED_PIDS+=("$GAME_PID")
}

# press_keys WINDOW KEYS...: gives the window the keyboard focus and types the keys.
press_keys() {
  local window=$1
  shift
  xdotool windowfocus --sync "$window"
  xdotool key "$@"
}

# dismiss_box WINDOW: Return on a message box until it is gone (a box just mapped may not take
# keys yet).
dismiss_box() {
  wait_until 10 return_closes "$1" || fail "the box $1 did not go with Return"
}
return_closes() {
  xdotool windowfocus --sync "$1" key Return 2>/dev/null || true
  ! xwininfo -id "$1" >/dev/null 2>&1
}

either_window_or_exit() {
  has_window_titled Kobaltrix || has_window_titled "Fatal Error" || process_ended "$1"
}

# start_first_game DIRECTORY STDERR_FILE: starts the game and waits up to 20 s for its window
# (sets GAME_PID and WINDOW; beside a dozen games on a machine loaded past its cores, one has
# taken over 5 s). Other test runs of this user may start a game at the same moment
# and win the single-instance name; then this one's box is dismissed and it tries again.
start_first_game() {
  local attempt
  for attempt in 1 2 3 4 5; do
    wait_for_free_instance
    start_game "$1" "$2"
    wait_until 20 either_window_or_exit "$GAME_PID" ||
      fail "no window titled \"Kobaltrix\" within 20 s (windows: $(xwininfo -root -tree 2>&1 | grep -c '"')," \
        "the trace's last lines: $(tail -n 3 "${KOBALTRIX_TRACE:-/dev/null}" | tr '\n' ';'); stderr: $(cat "$2"))"
    if has_window_titled Kobaltrix; then
      WINDOW=$(window_ids_titled Kobaltrix | head -n 1)
      return 0
    fi
    grep -q "Kobaltrix is already running!" "$2" || fail "the game did not start: $(cat "$2")"
    has_window_titled "Fatal Error" && dismiss_box "$(window_ids_titled "Fatal Error" | head -n 1)"
    wait_for_exit "$GAME_PID" 5
    echo "another test run took the single-instance name (attempt $attempt)" >&2
  done
  fail "could not start the game while other runs kept it busy"
}

# quit_game WINDOW PID: Alt+X, then waits for the game to end and sets EXIT_CODE.
quit_game() {
  press_keys "$1" alt+x
  wait_until 10 process_ended "$2" ||
    fail "Alt+X did not end the game$(has_window_titled "Fatal Error" && echo " (a Fatal Error box is up)"): $(cat "$GAME_STDERR")"
  wait_for_exit "$2" 1
}
