#!/usr/bin/env bash
# From start-up to the title menu and out again: the loading picture comes first, then the title
# menu with its bright logo over the moving background; Up and Down move the colour arrow from
# line to line and EXIT ends the game with 0. Left alone, the title menu hands over to the attract
# intro about 30 s after its first frame, recognised by its colourless starburst or its dancers.
source "$(dirname "$0")/support/common.bash"
source "$(dirname "$0")/support/screens.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"

# mean NAME WxH+X+Y [saturation]: mean grey level (0 to 1) of a region, or its mean saturation.
mean() {
  if [ "${3:-}" = saturation ]; then
    convert "$shots/$1.png" -crop "$2" -colorspace HSL -channel G -separate +channel -format "%[fx:mean]" info:
  else
    convert "$shots/$1.png" -crop "$2" -colorspace gray -format "%[fx:mean]" info:
  fi
}

above() {  # above VALUE LIMIT
  awk -v v="$1" -v l="$2" 'BEGIN { exit !(v > l) }'
}

logo_region=220x50+220+90        # the title logo's lettering
loading_region=240x60+200+210    # the loading picture's lettering and dots
corner_region=80x60+0+0

loading_shown() {
  shot loading
  above "$(mean loading "$loading_region")" 0.12 && ! above "$(mean loading "$corner_region")" 0.02
}

title_shown() {
  shot title
  above "$(mean title "$logo_region")" 0.35 && above "$(mean title 640x480+0+0)" 0.08
}

# cursor_at LINE: in a new shot, the cursor slot of that menu line (0 to 4) is the brightest. The
# arrow's colour cycles, its rim stays light; it tweens to a new line in a tenth of a second.
cursor_at() {
  local line best=0 bestValue=-1 value
  shot cursor
  for line in 0 1 2 3 4; do
    value=$(mean cursor "40x40+130+$((240 + 36 * line))")
    if above "$value" "$bestValue"; then
      bestValue=$value
      best=$line
    fi
  done
  [ "$best" -eq "$1" ]
}

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
wait_until 10 loading_shown || fail "no loading picture: lettering $(mean loading "$loading_region"), corner $(mean loading "$corner_region")"
wait_for_trace 20 "title " "the title menu's logo"
wait_until 10 title_shown || fail "no title menu: logo $(mean title "$logo_region"), frame $(mean title 640x480+0+0)"

wait_until 3 cursor_at 0 || fail "the cursor does not start on GAME START"
keys Down
wait_for_trace 5 "menu title 1$" "the cursor on the second line"
wait_until 3 cursor_at 1 || fail "Down did not move the cursor to the second line"
keys Up
wait_for_trace 5 "menu title 0$" "the cursor back on the first line"
wait_until 3 cursor_at 0 || fail "Up did not move the cursor back"
keys Down Down Down Down
wait_for_trace 5 "menu title 4$" "the cursor on EXIT"
wait_until 3 cursor_at 4 || fail "four Downs did not reach EXIT"
keys Return
wait_until 10 process_ended "$GAME_PID" || fail "EXIT did not end the game: $(cat "$GAME_STDERR")"
wait_for_exit "$GAME_PID" 1
[ "$EXIT_CODE" -eq 0 ] || fail "EXIT ended the game with $EXIT_CODE, not 0"

# Left alone: the title menu stays for a good while, then the intro comes: first its starburst,
# grey rays without any colour (the title menu's fade to black has no light at all), then for
# several seconds the dancers under their spotlights, as bright as the title menu but with no
# logo where the logo was (a title menu dimmed that far by its fade is darker overall).
intro_in() {
  local all
  all=$(mean "$1" 640x480+0+0)
  if ! above "$(mean "$1" 640x480+0+0 saturation)" 0.02; then
    above "$all" 0.03
  else
    above "$all" 0.12 && ! above "$(mean "$1" "$logo_region")" 0.25
  fi
}
# The title menu's time is told by the trace's clock: from its logo's line to the intro's screen.
start_first_game "$PROGRAM" "$E2E_FOLDER/idle.err"
wait_for_trace 20 "title " "the title menu's logo on the second start"
title_seen=$(awk -v n="$TRACE_SEEN" 'NR == n { print $1 }' "$KOBALTRIX_TRACE")
wait_until 20 title_shown || fail "no title menu on the second start"
wait_for_trace 45 "screen Intro$" "the intro within 45 s of the title menu"
intro_came=$(awk -v n="$TRACE_SEEN" 'NR == n { print $1 }' "$KOBALTRIX_TRACE")
idle=$(awk -v a="$title_seen" -v b="$intro_came" 'BEGIN { printf "%.1f", b - a }')
echo "the title menu left alone for $idle s before the intro"
above "$idle" 25 || fail "the title menu left after $idle s, before 25 s"
intro_shown() {
  count=$((count + 1))
  shot "idle_$count" && intro_in "idle_$count"
}
count=0
wait_until 10 intro_shown || fail "the intro's screen came, but no starburst or dancers in $count shots"
quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE, not 0"
echo "PASS"
