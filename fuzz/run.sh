#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ (or $KOBALTRIX_FUZZ_DIR)
# and runs each for the given number of seconds, all at once, on a corpus seeded from the
# generated data in build/game and the hand-made seeds in fuzz/seeds/ (the play target also takes
# the song files of both readers, with options and presses added). Findings (crashes, leaks,
# undefined behaviour, time-outs) land in <that folder>/findings/<target>/ and fail the script.
#   fuzz/run.sh [SECONDS] [TARGET...]     default: 30 seconds, every target
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
SECONDS_EACH=${1:-30}
shift || true
ALL_TARGETS=(dwi bms sm play ini sprite sequence font soundset image text)
TARGETS=("$@")
[ ${#TARGETS[@]} -eq 0 ] && TARGETS=("${ALL_TARGETS[@]}")

GAME=$ROOT/build/game
if [ ! -d "$GAME/Textures" ]; then
  echo "fuzz/run.sh: no generated data in $GAME; run scripts/setup.sh first" >&2
  exit 1
fi

OUT=${KOBALTRIX_FUZZ_DIR:-$ROOT/build-fuzz}
cmake -S fuzz -B "$OUT" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKOBALTRIX_GAME_DIR="$GAME" >/dev/null
cmake --build "$OUT" --target "${TARGETS[@]/#/fuzz_}"

# Seeds: copies of the generated files each reader reads, plus the hand-made ones.
seed() {  # seed TARGET FOLDER NAME-PATTERN [FIND-TEST...]: the matching files below the folder
  local dir=$OUT/seeds/$1 from=$2 pattern=$3
  shift 3
  [ -d "$from" ] || return 0
  find "$from" "$@" -iname "$pattern" -type f -print0 | while IFS= read -r -d '' f; do
    cp "$f" "$dir/$(basename "$f" | tr ' ' _)"
  done
}
image_seeds() {  # small pictures of every layout the decoder takes, made from a generated one
  local dir=$OUT/seeds/image
  local smallest
  smallest=$(find "$GAME/Textures" "$GAME/Fonts" -name '*.png' -size -8k | sort | head -n 1)
  seed image "$GAME" '*.png' -size -16k
  command -v convert >/dev/null || return 0
  [ -n "$smallest" ] || return 0
  convert "$smallest" -resize 8x6! "$dir/rgba.png"
  convert "$smallest" -resize 8x6! -colorspace Gray "$dir/grey.png"
  convert "$smallest" -resize 8x6! -depth 16 "$dir/deep.png"
  convert "$smallest" -resize 8x6! -colors 4 "PNG8:$dir/palette.png"
  convert "$smallest" -resize 8x6! -background white -flatten -quality 80 "$dir/colour.jpg"
  convert "$smallest" -resize 8x6! -background white -flatten -colorspace Gray "$dir/grey.jpg"
  convert "$smallest" -resize 16x12! -background white -flatten -interlace JPEG "$dir/progressive.jpg"
  convert "$smallest" -resize 8x6! -background white -flatten -type TrueColor "BMP3:$dir/rgb.bmp"
  convert "$smallest" -resize 8x6! -type TrueColorAlpha "BMP:$dir/rgba.bmp"
  convert "$smallest" -resize 8x6! -colors 16 -type Palette "BMP3:$dir/palette.bmp"
}
sm_seeds() {  # each generated song file after its kind byte ("0" for ".sm", "1" for ".ssc")
  local dir=$OUT/seeds/sm f kind
  [ -d "$GAME/Songs" ] || return 0
  find "$GAME/Songs" -type f \( -iname '*.sm' -o -iname '*.ssc' \) -print0 | while IFS= read -r -d '' f; do
    case $f in *.ssc | *.SSC) kind=1 ;; *) kind=0 ;; esac
    { printf '%s' "$kind"; cat "$f"; } >"$dir/$(basename "$(dirname "$f")" | tr ' ' _)-$(basename "$f" | tr ' ' _)"
  done
}
play_seeds() {  # play_seeds READER FOLDER NAME-PATTERN: each song file as the play target reads it
  local dir=$OUT/seeds/play reader=$1 from=$2 pattern=$3 f presses='\x08\x00\x08\x02\x08\x03\x08\x05'
  # SM and SSC files: each press let go again a sixteenth of a second later (their lifts).
  [ "$reader" -ge 2 ] && presses='\x08\x00\x04\x06\x08\x02\x04\x08\x08\x03\x04\x09\x08\x05\x04\x0b'
  [ -d "$from" ] || return 0
  find "$from" -iname "$pattern" -type f -print0 | while IFS= read -r -d '' f; do
    # Reader byte, the file, a zero byte, default options, then a press every eighth of a second
    # on Left, Down, Up and Right (for SM and SSC files each let go again in between).
    { printf '%s' "$reader"; cat "$f"; printf '\0\0\0'
      for _ in $(seq 100); do printf "$presses"; done; } \
      >"$dir/$reader-$(basename "$(dirname "$f")" | tr ' ' _)-$(basename "$f" | tr ' ' _)"
  done
}
for t in "${TARGETS[@]}"; do
  rm -rf "$OUT/seeds/$t" "$OUT/findings/$t"
  mkdir -p "$OUT/seeds/$t" "$OUT/corpus/$t" "$OUT/findings/$t" "$OUT/logs"
  cp fuzz/seeds/"$t"/* "$OUT/seeds/$t/" 2>/dev/null || true
done
for t in "${TARGETS[@]}"; do
  case $t in
    dwi) seed dwi "$GAME/DWIs" '*.dwi' ;;
    bms) seed bms "$GAME/BMSs" '*.bms' ;;
    sm) sm_seeds ;;
    play) play_seeds 0 "$GAME/DWIs" '*.dwi'; play_seeds 0 fuzz/seeds/dwi '*.dwi'
          play_seeds 1 "$GAME/BMSs" '*.bms'; play_seeds 1 fuzz/seeds/bms '*.bms'
          play_seeds 2 "$GAME/Songs" '*.sm'; play_seeds 6 "$GAME/Songs" '*.ssc'
          play_seeds 2 fuzz/seeds/sm '*.sm'; play_seeds 6 fuzz/seeds/sm '*.ssc' ;;
    ini) seed ini "$GAME/Sprites" '*.sprite'; seed ini "$GAME/SpriteSequences" '*.seq'
         seed ini "$GAME" 'Kobaltrix.ini' -maxdepth 1 ;;
    sprite) seed sprite "$GAME/Sprites" '*.sprite' ;;
    sequence) seed sequence "$GAME/SpriteSequences" '*.seq' ;;
    font) seed font "$GAME/Fonts" '*.widths' ;;
    soundset) seed soundset "$GAME/SoundSets" '*.sound' ;;
    image) image_seeds ;;
    text) ;;  # hand-made seeds only: titles in several scripts
  esac
done

max_len() { [ "$1" = image ] && echo 65536 || echo 16384; }

# Standard input closed, so a file naming /dev/stdin reads nothing instead of waiting.
pids=()
for t in "${TARGETS[@]}"; do
  # A target's own leak suppressions, for what a library keeps for the process's life.
  supp=
  [ -f "$ROOT/fuzz/$t.supp" ] && supp="suppressions=$ROOT/fuzz/$t.supp"
  (cd "$OUT/findings/$t" &&
    SDL_AUDIODRIVER=dummy KOBALTRIX_GAME_DIR="$GAME" LSAN_OPTIONS="$supp" \
    "$OUT/fuzz_$t" -max_total_time="$SECONDS_EACH" -max_len="$(max_len "$t")" -timeout=20 \
      -rss_limit_mb=2560 -print_final_stats=1 -artifact_prefix="$OUT/findings/$t/" \
      "$OUT/corpus/$t" "$OUT/seeds/$t" </dev/null >"$OUT/logs/$t.log" 2>&1) &
  pids+=($!)
done

failed=0
passed=0
for i in "${!TARGETS[@]}"; do
  t=${TARGETS[$i]}
  if wait "${pids[$i]}"; then
    echo "fuzz_$t: $(grep -o 'stat::number_of_executed_units: *[0-9]*' "$OUT/logs/$t.log" | grep -o '[0-9]*$') runs in ${SECONDS_EACH} s, no findings"
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "fuzz_$t: FINDING (see $OUT/logs/$t.log and $OUT/findings/$t/)" >&2
    grep -m 3 -E 'ERROR: |runtime error|SUMMARY' "$OUT/logs/$t.log" >&2 || true
  fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
