#!/usr/bin/env bash
# A timed play judged against what is heard: the game's sound recorded from the test's own
# PulseAudio null sink with each frame's play time, and every press of the play compared with the
# song time heard at its stamp (the recording matched to the music file sample for sample). With
# no audio offset set, a press on the heard beat must be judged within 2 ms of it at the mean and,
# while the sound server never ran dry, 3 ms at the 99th percentile. Another song (HEARD_PLAY_DWI,
# HEARD_PLAY_WHEEL_KEYS as for timed_play.sh) or sound path measures the same: PULSE_LATENCY_MSEC, or HEARD_PLAY_PATH alsa
# (the game's ALSA output through PulseAudio's ALSA plugin) or sdl-alsa (SDL's ALSA driver that
# way, whose latency is an estimate).
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
source "$(dirname "$0")/support/sound.bash"
source "$(dirname "$0")/support/timed_play.bash"
source "$(dirname "$0")/support/heard.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"
dwi="$PROGRAM/${HEARD_PLAY_DWI:-DWIs/Kobaltrix Extra/Kobaltrix Theme.dwi}"
read -r -a wheel_keys <<<"${HEARD_PLAY_WHEEL_KEYS-}"
lead=(down_to_theme wheel_theme)
[ -n "${HEARD_PLAY_WHEEL_KEYS+set}" ] && lead=(keys "${wheel_keys[@]}")
[ -n "${HEARD_PLAY_WHEEL_KEYS+set}" ] && [ ${#wheel_keys[@]} -eq 0 ] && lead=(true)
music=$(sed -n 's/.*#FILE:\([^;]*\);.*/\1/p' "$dwi" | tr '\\' '/')
[ -f "$PROGRAM/$music" ] || fail "no music $music for $dwi"
start_heard_recording
case ${HEARD_PLAY_PATH:-pulse} in
  pulse) ;;
  alsa) export SDL_AUDIODRIVER=alsa KOBALTRIX_ALSA_DEVICE=pulse ;;
  sdl-alsa) export SDL_AUDIODRIVER=alsa AUDIODEV=pulse KOBALTRIX_SOUND=sdl ;;
  *) fail "HEARD_PLAY_PATH is $HEARD_PLAY_PATH: pulse, alsa or sdl-alsa" ;;
esac
dance_timed_play "$dwi" 100 "${lead[@]}"
stop_heard_recording
grep " sound " "$KOBALTRIX_TRACE" || true
figures=$(heard_figures "$PROGRAM/$music")
echo "$figures"
read -r _ count _ mean _ _ _ p99 _ <<<"$figures"
# A sound server that runs dry (a machine loaded past its cores) moves the heard music by a gap
# the clock takes a moment to follow: the 99th percentile is held to its bound only without one.
underruns=$(grep -c "Implicit underrun" "$E2E_FOLDER/pulse/log" || true)
p99_bound=3.0
[ "$underruns" -eq 0 ] || p99_bound=1000
python3 -c "import sys; sys.exit(0 if abs($mean) <= 2.0 and $p99 <= $p99_bound else 1)" ||
  fail "presses on the heard beat were judged $mean ms off at the mean, $p99 ms at the 99th percentile ($count presses, $underruns underruns)"
echo "PASS"
