# A sound server of the test's own for plays judged against the music: a PulseAudio null sink,
# played by the server's clock in real time (SDL's dummy driver runs a few per cent fast), reached
# through a socket in the test's folder only. Sourced after common.bash by a test that has made
# its program folder (E2E_FOLDER).

# start_null_sink_sound: starts the server and points the game's sound at it (PULSE_SERVER,
# SDL_AUDIODRIVER); its log is "$E2E_FOLDER/pulse/log". Once started, later calls keep it.
start_null_sink_sound() {
  local pulse_dir="$E2E_FOLDER/pulse"
  [ -S "$pulse_dir/native" ] && return 0
  mkdir -p "$pulse_dir"
  chmod 700 "$pulse_dir"
  HOME="$pulse_dir" XDG_RUNTIME_DIR="$pulse_dir" PULSE_RUNTIME_PATH="$pulse_dir" \
    setsid pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no --disallow-exit \
    --load="module-null-sink sink_name=e2e_sound rate=44100" \
    --load="module-native-protocol-unix socket=$pulse_dir/native auth-anonymous=1" \
    --log-level=debug --log-target=file:"$pulse_dir/log" &
  E2E_STARTED_PIDS+=($!)
  wait_until 10 test -S "$pulse_dir/native" || fail "the sound server did not start: $(cat "$pulse_dir/log")"
  export PULSE_SERVER="unix:$pulse_dir/native" SDL_AUDIODRIVER=pulseaudio
}
