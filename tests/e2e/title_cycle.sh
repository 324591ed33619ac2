#!/usr/bin/env bash
# The title menu left alone: it gives way to the intro, which comes back to the title menu, and
# so on. Each time the title menu's logo comes up, the textures, samples and streams loaded must
# be those of the first time (a screen that keeps something it loaded grows them), and the game's
# resident memory is read. At the end the memory at each return is printed, and it must not have
# kept growing after the first cycles.
#
# By default the test waits for two returns to the title (about two minutes). The long run:
#   TITLE_CYCLE_MINUTES=30 tests/e2e/title_cycle.sh build/game/kobaltrix build/game   (under Xvfb)
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"
minutes=${TITLE_CYCLE_MINUTES:-0}

resident_kb() {
  awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status"
}

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
start=$SECONDS
rss=()  # the resident memory at each title menu, in kB
# A title menu about every 45 s (30 s of menu, then the intro); the memory is read as its logo's
# line comes.
while [ ${#rss[@]} -lt 3 ] || [ $((SECONDS - start)) -lt $((minutes * 60)) ]; do
  wait_for_trace 120 "title " "title menu $((${#rss[@]} + 1))"
  rss+=("$(resident_kb)")
  echo "title menu ${#rss[@]} after $((SECONDS - start)) s: $(awk '{ print $3 " textures, " $4 " samples, " $5 " streams" }' \
    <<<"x $TRACE_TEXT"), resident ${rss[-1]} kB"
done
quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "the game ended with $EXIT_CODE: $(cat "$GAME_STDERR")"

[ ${#rss[@]} -ge 3 ] || fail "only ${#rss[@]} title menus came up"
first=$(awk '$2 == "title" { print $3, $4, $5; exit }' "$KOBALTRIX_TRACE")
awk -v first="$first" '$2 == "title" { ++n
    if ($3 " " $4 " " $5 != first) {
      print "FAIL: title menu " n " has " $3 " textures, " $4 " samples, " $5 " streams; the first had " first
      bad = 1 } } END { exit bad }' "$KOBALTRIX_TRACE" >&2 || exit 1
# Memory: from the third title menu on (caches and the allocator have settled by then), the
# resident size may wobble but not climb; 8 MB over the run is a leak of a few textures' worth.
settled=${rss[2]}
echo "resident memory at the title menus (kB): ${rss[*]}"
echo "from the third title menu to the last: $(( (rss[-1] - settled) )) kB"
[ $((rss[-1] - settled)) -le 8192 ] || fail "resident memory grew from $settled kB to ${rss[-1]} kB"
echo "PASS"
