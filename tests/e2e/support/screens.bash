# The screens of the game as the end-to-end tests recognise them: each by its own colours at
# fixed places (headers, badges, highlight boxes and pictures no other screen shows there), and
# the waiting and typing that goes with them. Sourced after common.bash by tests that have set
# WINDOW, GAME_PID, GAME_STDERR and shots (the folder the screenshots go to).

# shot NAME: a screenshot of the game window.
shot() {
  import -window "$WINDOW" "$shots/$1.png"
}

# looks NAME WxH+X+Y CONDITION: the mean red, green and blue (0 to 1) of a region of a
# screenshot, tested by an awk condition over r, g and b.
looks() {
  convert "$shots/$1.png" -crop "$2" +repage -format "%[fx:mean.r] %[fx:mean.g] %[fx:mean.b]" info: |
    awk "{ r = \$1; g = \$2; b = \$3; exit !($3) }"
}

# Each screen: a shot, then the colours only that screen has at those places.
title_shown() {  # the bright blue logo and the white core of the cobalt orb below it
  shot title
  looks title 220x50+220+90 'b - r > 0.2 && (r + g + b) / 3 > 0.3' &&
    looks title 16x16+462+207 'r > 0.6 && b > 0.85'
}
mode_shown() {  # the light lettering of "SELECT GAME MODE" across the top
  shot mode
  looks mode 240x4+45+38 'r > 0.4 && b > 0.55' && looks mode 300x40+170+30 'r > 0.35 && b > 0.65'
}
caution_shown() {  # the yellow word and the yellow and black stripes of the caution picture
  shot caution
  looks caution 20x20+152+88 'r > 0.45 && g > 0.4 && b < 0.35' &&
    looks caution 160x14+40+46 'r > 0.25 && r > b + 0.05'
}
# The wheel's info band: "Group: ..." and "Order: ..." in light grey over black.
wheel_band_shown() {
  looks "$1" 130x20+45+154 'r > 0.25 && b - r < 0.08' && looks "$1" 60x16+128+262 'g < 0.4'
}
sunrise_shown() {  # the wheel on "Cobalt Sunrise" of the first group: its pink and orange sunset
  shot "$1"
  wheel_band_shown "$1" && looks "$1" 30x20+388+90 'r > 0.55 && g < 0.45'
}
neon_shown() {  # the wheel on "Neon Circuit": the magenta arrow of its picture
  shot wheel_neon
  wheel_band_shown wheel_neon && looks wheel_neon 40x24+290+100 'r > 0.35 && g < 0.3'
}
theme_shown() {  # the wheel on "Kobaltrix Theme" of the extra group: its pale blue arrows
  shot "$1"
  wheel_band_shown "$1" && looks "$1" 40x24+290+100 'b > 0.6 && r < 0.3'
}
# down_to_theme SHOT: Down through the groups until the wheel is on "Kobaltrix Theme" (the demo
# pack's group may lie between the first group and the extra one; the wheel may stand on it
# already, back from its play); SHOT is the wheel's shot.
down_to_theme() {
  local group
  theme_shown "$1" && return 0
  for group in 1 2 3; do
    keys Down
    wait_for_trace 10 "wheel " "the wheel moving onto the next group"
    wait_until 3 theme_shown "$1" && {
      echo "Kobaltrix Theme on the wheel after $SECONDS s"
      return 0
    }
  done
  fail "no Kobaltrix Theme on the wheel within three groups"
}
# down_to_song TITLE: Down through the groups until the wheel's latest song in the game's trace
# (KOBALTRIX_TRACE) is TITLE, wherever the demo pack's or the test's own groups sort.
down_to_song() {
  local group
  for group in 1 2 3 4 5; do
    keys Down
    wait_for_trace 10 "wheel " "the wheel moving onto the next group"
    [ "$TRACE_TEXT" = "wheel $1" ] && {
      echo "$1 on the wheel after $SECONDS s"
      return 0
    }
  done
  fail "no $1 on the wheel within five groups"
}
# sort_changed: the "Order:" line no longer reads as it did before the sort change.
sort_changed() {
  theme_shown wheel_sorted || return 1
  local differing
  convert "$shots/wheel_extra.png" -crop 105x20+45+154 +repage "$shots/order_before.png"
  convert "$shots/wheel_sorted.png" -crop 105x20+45+154 +repage "$shots/order_after.png"
  differing=$(compare -metric AE -fuzz 40% "$shots/order_before.png" "$shots/order_after.png" \
    null: 2>&1 || true)
  awk -v n="${differing%% *}" 'BEGIN { exit !(n > 200) }'
}
steps_shown() {  # the yellow BASIC and red ANOTHER badges over the wheel's band
  shot steps
  looks steps 130x20+45+154 'r > 0.25 && b - r < 0.08' &&
    looks steps 60x16+128+262 'r > 0.5 && g > 0.5' && looks steps 60x16+128+296 'r > g'
}
player_options_shown() {  # player 2's orange box on "x1", and an eighth line ("Freezes")
  shot player_options
  looks player_options 20x20+152+88 'r > 0.55 && g < 0.45 && b < 0.3' &&
    looks player_options 90x24+40+368 'r > 0.2'
}
# song_options_shown WxH+X+Y: three lines only, the light plate (or a box) behind the first word,
# and the green box on the choice at that place.
song_options_shown() {
  shot song_options
  looks song_options 90x24+40+368 'r < 0.1' && looks song_options 20x20+152+88 '(r + g + b) / 3 > 0.25' &&
    looks song_options "$1" 'g > 0.45 && g - r > 0.25'
}
arcade_chosen() { song_options_shown 30x20+170+90; }
fail_off_chosen() { song_options_shown 30x20+388+90 && looks song_options 30x20+170+90 'g - r < 0.1'; }
play_shown() {  # the pale frame of the life meter at the top left
  shot play
  looks play 240x6+45+14 'r > 0.5'
}
cleared_shown() {  # the green "CLEARED" over black
  shot cleared
  looks cleared 300x60+170+210 'g > 0.3 && g - r > 0.15' && looks cleared 50x40+20+80 'r + g + b < 0.05'
}
results_shown() {  # the golden PERFECT and the pink MISS of the grade table
  shot results
  looks results 120x20+200+178 'r > 0.4 && r - b > 0.1' && looks results 90x22+272+322 'r > 0.4 && g < 0.3'
}

# expect SECONDS WHAT PREDICATE...: waits until the predicate holds (a screen by its colours).
expect() {
  local seconds=$1 what=$2
  shift 2
  process_ended "$GAME_PID" && fail "the game ended before $what: $(cat "$GAME_STDERR")"
  wait_until "$seconds" "$@" || fail "no $what within $seconds s"
  echo "$what after $SECONDS s"
}

# keys KEY...: types the keys into the game window one at a time, each once the game has taken
# the one before (its press in the trace), so none is lost in a frame that reads two.
keys() {
  local key
  for key in "$@"; do
    trace_skip
    xdotool windowfocus --sync "$WINDOW"
    xdotool key "$key"
    wait_for_trace 10 "input [0-9]+ [0-9]+ 1 " "the game taking the key $key"
  done
}

# wheel_keys KEY...: each key moves the song wheel; the next goes once it is on its new song.
wheel_keys() {
  local key
  for key in "$@"; do
    keys "$key"
    wait_for_trace 10 "wheel " "the wheel moving with $key"
  done
}

# on_screen SECONDS NAME: waits for the screen of that name (ui/Screens.h) to come up in the trace.
on_screen() {
  wait_for_trace "$1" "screen $2\$" "the screen $2"
}

# hold_next_into_options: NEXT held on the steps selection past its fade, so the player options
# come instead of play; let go once they are up.
hold_next_into_options() {
  trace_skip
  xdotool windowfocus --sync "$WINDOW"
  xdotool keydown Return
  on_screen 10 PlayerOptions
  xdotool keyup Return
}

# walk_to_song_wheel: from the game's start, GAME START on the title menu, single play on the
# game mode screen and the caution screen, to the song wheel on its first song (shot wheel_first).
walk_to_song_wheel() {
  on_screen 20 TitleMenu
  expect 20 "the title menu" title_shown
  keys Return  # GAME START
  on_screen 10 SelectGameMode
  expect 10 "the game mode screen" mode_shown
  keys Return  # the game mode as it is: single
  on_screen 10 Caution
  expect 10 "the caution screen" caution_shown
  on_screen 20 SelectSong
  wait_for_trace 10 "wheel " "the wheel's first song"
  expect 20 "the song wheel" sunrise_shown wheel_first
}
