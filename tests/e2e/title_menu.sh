#!/usr/bin/env bash
# From start-up to the title menu and out again: the loading picture comes first, then the title
# menu with its bright logo over the moving background; Up and Down move the colour arrow from
# line to line and EXIT ends the game with 0. Left alone, the title menu hands over to the attract
# intro about 30 s after its first frame, recognised by its colourless starburst or its dancers.
source "$(dirname "$0")/support/common.bash"
e2e_make_program_folder "$1" "$2"
shots="$E2E_FOLDER/shots"
mkdir -p "$shots"

# shot NAME: a screenshot of the game window.
shot() {
  import -window "$WINDOW" "$shots/$1.png"
}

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

# The menu line (0 to 4) whose cursor slot is brightest over three looks: the arrow's colour
# cycles, its rim stays light.
cursor_line() {
  local look line best=0 bestValue=-1 value
  declare -A brightest
  for look in 1 2 3; do
    shot cursor
    for line in 0 1 2 3 4; do
      value=$(mean cursor "40x40+130+$((240 + 36 * line))")
      above "$value" "${brightest[$line]:-0}" && brightest[$line]=$value
    done
    sleep 0.15
  done
  for line in 0 1 2 3 4; do
    if above "${brightest[$line]}" "$bestValue"; then
      bestValue=${brightest[$line]}
      best=$line
    fi
  done
  echo "$best"
}

start_first_game "$PROGRAM" "$E2E_FOLDER/game.err"
wait_until 10 loading_shown || fail "no loading picture: lettering $(mean loading "$loading_region"), corner $(mean loading "$corner_region")"
wait_until 20 title_shown || fail "no title menu: logo $(mean title "$logo_region"), frame $(mean title 640x480+0+0)"

xdotool windowfocus --sync "$WINDOW"
sleep 0.3
[ "$(cursor_line)" -eq 0 ] || fail "the cursor does not start on GAME START"
press_keys "$WINDOW" Down
sleep 0.3
[ "$(cursor_line)" -eq 1 ] || fail "Down did not move the cursor to the second line"
press_keys "$WINDOW" Up
sleep 0.3
[ "$(cursor_line)" -eq 0 ] || fail "Up did not move the cursor back"
press_keys "$WINDOW" --delay 150 Down Down Down Down
sleep 0.3
[ "$(cursor_line)" -eq 4 ] || fail "four Downs did not reach EXIT"
press_keys "$WINDOW" Return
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
start_first_game "$PROGRAM" "$E2E_FOLDER/idle.err"
wait_until 20 title_shown || fail "no title menu on the second start"
title_seen=$SECONDS
sleep 24
shot still_title
above "$(mean still_title "$logo_region")" 0.35 || fail "the title menu left before 25 s"
count=0
while [ $((SECONDS - title_seen)) -lt 45 ]; do
  shot "idle_$count"
  intro_in "idle_$count" && break
  count=$((count + 1))
done
intro_in "idle_$count" || fail "no intro within 45 s of the title menu"
quit_game "$WINDOW" "$GAME_PID"
[ "$EXIT_CODE" -eq 0 ] || fail "Alt+X ended the game with $EXIT_CODE, not 0"
echo "PASS"
