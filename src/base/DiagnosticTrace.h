// DiagnosticTrace: an opt-in record of moments of the game, for measuring its timing and its
// resources from outside (the timed-play and title-cycle tests). When the environment variable
// KOBALTRIX_TRACE names a file, a line is appended to it for each moment below, each line
// starting with the monotonic clock (CLOCK_MONOTONIC, seconds) at which it was written. Without
// the variable nothing is opened and every call returns at once.
//   <clock> title <textures> <samples> <streams>     the title menu's logo came up: what is loaded
//   <clock> music <rate> <pitch>                     the song's music started playing, at the song
//                                                    options' rate and pitch (semitones)
//   <clock> input <device> <button> <1|0> <stamp>    a button went down (1) or up (0); stamp:
//                                                    when it arrived, on the trace's clock
//   <clock> pad <device> <how> <GUID> <name>       a pad was plugged in (how: kept, the device
//                                                    its mapping is kept under; new; replaced, a
//                                                    device kept for another pad; ignored, device
//                                                    0: four are attached) or unplugged (gone)
//   <clock> display <refresh Hz> <1|0>               the frame loop starts at the display's
//                                                    refresh, with its sync (1) or by the clock (0)
//   <clock> frame <present> <frame time> <draw> <work>   a frame was presented (the trace's clock
//                                                    when the swap returned); frame time: the
//                                                    seconds its update step advanced by; draw and
//                                                    work: seconds from its start to its drawing
//                                                    done and to the swap's return
//   <clock> press <column bits> <song time> <beat> <stamp>   a step press, as gameplay judged
//                                                    it: at the song time and beat of its stamp
//   <clock> pause <song time>                        play paused (music, clock and arrows stopped)
//   <clock> resume <song time>                       play went on from the paused song time
//   <clock> restart <song time>                      the song starts again from its first beat
//   <clock> judge <row beat> <song beat> <grade>     a row was judged (grade 1 to 4)
//   <clock> miss <rows>                              rows left the window unstepped this frame
//   <clock> hold <column> <OK|NG>                    a hold note ended
//   <clock> results <player> <perfect> <great> <good> <bad> <miss> <max combo>   as shown
//   <clock> record <player> <grade> <score> <NEW|->  the play was recorded; NEW: it beat the
//                                                    pattern's best (the results show NEW RECORD)
//   <clock> best <row> <grade> <score>               the steps selection shows a pattern's best
//                                                    (row 0 at the top)
//   <clock> calibration clicks                       the timing screen's click track started playing
//                                                    from its start (again at each loop)
//   <clock> calibration press <n> <offset ms>        the timing screen took its nth press, that
//                                                    far from its click (positive: after it)
//   <clock> calibration keep <ms> <mean> <spread>    NEXT kept the mean as the audio offset
//   <clock> wheel <title>                            the song wheel moved onto a song (its title
//                                                    as shown, subtitle included)
//   <clock> wheel (random song)                      the song wheel moved onto a group's random entry
//   <clock> wheel search "<text>" <found>            the search line's text changed: songs found
//   <clock> screen <name>                            the screen of that name (TitleMenu, SelectSong,
//                                                    Dancing ... as in ui/Screens.h) is being built,
//                                                    switched to or pushed: on top before the next
//                                                    press is read; the lines it writes as it is
//                                                    built follow
//   <clock> window push|pop <windows>                a window went onto the stack (a screen pushed,
//                                                    a prompt) or off it; how many are on it now
//   <clock> play cleared|failed                      the play's ending: CLEARED or FAILED comes up
//   <clock> menu title <line>                        the title menu's cursor moved to the line (0 top)
//   <clock> menu mode <mode>                         the game mode screen's choice (0 single ...)
//   <clock> menu options <player> <line> <choice>    an options screen's player moved to the line,
//                                                    or chose that choice on it
//   <clock> menu steps <player> <row>                the steps selection's player moved to the row
//   <clock> menu sort <order>                        the song wheel's sort order changed to Group,
//                                                    Title, Artist, BPM, Meter, Most played,
//                                                    Recently played or Best grade
//   <clock> menu pads <pad> <row> <1|0>              the pad configuration took a key: its cursor,
//                                                    and whether it waits for a key to assign (1)
//   <clock> background <layer> <beat> <path|->       gameplay's background layer (0 the song's
//                                                    own, 1 the one over it) changed, to the
//                                                    change at that beat (0 and the song's
//                                                    background: none yet), "-" for nothing
//   <clock> skipped <real path>                      a file the game was to read is no regular
//                                                    file (a fifo, a device): it was not opened
// Not for: anything the player sees, or logging in general (Log writes nothing).
#pragma once

class DiagnosticTrace {
 public:
  static bool IsOn();
  // The trace's clock (CLOCK_MONOTONIC, seconds).
  static double Now();
  // One line: the clock, a space, then the printf-formatted text.
  static void Write(const char* sFormat, ...) __attribute__((format(printf, 1, 2)));
};
