# What the player hears, recorded from the test's own sound server (sound.bash's null sink) with
# each frame's play time, and the presses of a play judged against it. Sourced after common.bash
# and sound.bash by a test that has made its program folder (E2E_FOLDER, PROGRAM).

# The recorder and the judge: built beside the key sender.
heard_tool() {
  local name=$1
  local path
  path=$(dirname "$KOBALTRIX_KEY_SENDER")/$name
  [ -x "$path" ] || fail "no $name at $path"
  echo "$path"
}

# start_heard_recording: starts the server when it is not yet started and records its sink into
# "$E2E_FOLDER/heard.*" until stop_heard_recording.
start_heard_recording() {
  start_null_sink_sound
  HEARD_RECORDER=$(heard_tool kobaltrix_sound_recorder)
  rm -f "$E2E_FOLDER/heard.ready"
  "$HEARD_RECORDER" e2e_sound.monitor "$E2E_FOLDER/heard" 2>"$E2E_FOLDER/heard.err" &
  HEARD_PID=$!
  E2E_STARTED_PIDS+=("$HEARD_PID")
  wait_until 10 test -f "$E2E_FOLDER/heard.ready" || fail "the recorder did not start: $(cat "$E2E_FOLDER/heard.err")"
}

stop_heard_recording() {
  kill -TERM "$HEARD_PID" 2>/dev/null || true
  wait "$HEARD_PID" 2>/dev/null || true
}

# heard_figures MUSIC_FILE: every press of the trace judged against what was heard at its stamp,
# into "$E2E_FOLDER/heard.offsets" (copied to HEARD_OFFSETS_COPY as well when that is set, for
# figures over several plays); prints the summary line ("heard <n> mean <ms> ...").
heard_figures() {
  local judge
  judge=$(heard_tool kobaltrix_heard_offsets)
  "$judge" "$1" "$E2E_FOLDER/heard" "$KOBALTRIX_TRACE" >"$E2E_FOLDER/heard.offsets" ||
    fail "the presses could not be judged against the recording"
  [ -z "${HEARD_OFFSETS_COPY:-}" ] || cp "$E2E_FOLDER/heard.offsets" "$HEARD_OFFSETS_COPY"
  tail -n 1 "$E2E_FOLDER/heard.offsets"
}

# heard_onset AFTER LEVEL: the play time (CLOCK_MONOTONIC) of the first frame recorded so far that
# was played after the instant AFTER and reaches LEVEL; fails while there is none.
heard_onset() {
  "$(heard_tool kobaltrix_heard_offsets)" onset "$E2E_FOLDER/heard" "$1" "$2"
}

heard_onset_known() {
  heard_onset "$@" >/dev/null
}

# heard_rate_ppm: how much faster than the clock the sink has played so far.
heard_rate_ppm() {
  "$(heard_tool kobaltrix_heard_offsets)" rate "$E2E_FOLDER/heard"
}
