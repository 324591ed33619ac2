#!/usr/bin/env python3
"""Plays a DWI, SM or SSC pattern on the game's keyboard at the pattern's own times, and judges
the result.

  step_schedule.py play SONG_FILE TAG DIFFICULTY WINDOW SENT_LOG TRACE [RATE [LATE_SECONDS]]
      Presses NEXT (Return) on the steps selection (or on the song options, when the play is
      at another rate), then presses and releases the arrow keys of every row and hold of the
      pattern at its song times through the key sender (KOBALTRIX_KEY_SENDER), which sends each
      key at its clock time through XTest and logs when it went: SENT_LOG for the steps,
      SENT_LOG.next for NEXT. Song time 0 is the music's start, which the game's trace tells
      (it comes long before the first note). At RATE (1.5 for 150%) a song time t falls
      t / RATE real seconds after that. LATE_SECONDS (0 when not given) sends every key event
      that much later, for a play graded worse on purpose.
  step_schedule.py report SONG_FILE TAG DIFFICULTY SENT_LOG TRACE [RATE [SHARE]]
      Reads the game's play trace and the sender's logs, prints the grade counts, the mean
      offset (in real milliseconds), where it comes from, and the timing of presses and frames;
      exits 1 unless the game played at RATE, every key sent became one press, every stepped row
      was judged, the SHARE of the rows (0.9 when not given; 1 for every row) were PERFECT or
      GREAT and none was missed, and (where the
      game stamps its presses and traces its frames) presses, judgements and frames kept time
      within the bounds below.

A DWI file's TAG is its statement ("#SINGLE") and DIFFICULTY its difficulty word ("BASIC"); an
SM or SSC file's TAG is the steps type ("dance-single") and DIFFICULTY the difficulty name
("Hard"). An SSC pattern with its own #BPMS, #STOPS or #OFFSET is timed by them.

The readings and the conversion between beats and song time here are written apart from the
game's own, so a fault in the game's conversion shows as an offset instead of cancelling.
"""

import os
import subprocess
import sys
import time

import timing_figures as figures
from timing_figures import mean

# Pad 1 column bits of the DWI note characters, and the keyboard keys of those columns.
NOTE_BITS = {"0": 0, "5": 0, "1": 5, "2": 4, "3": 36, "4": 1, "6": 32, "7": 9, "8": 8, "9": 40,
             "A": 12, "B": 33}
KEY_OF_BIT = {1: "Left", 4: "Down", 8: "Up", 32: "Right"}
FADE_SECONDS = 0.5
TAP_SECONDS = 0.03  # how long a tap holds its key down
ROLL_TAP_SECONDS = 0.2  # a roll is tapped this often (it lives 0.35 s after a tap)
GRADE_NAMES = ["", "PERFECT", "GREAT", "GOOD", "BAD", "MISS"]


def bits_of(bits):
    return [b for b in KEY_OF_BIT if bits & b]


class Pattern:
    """The timing of a DWI song and one pattern's taps (beat, bits) and holds (bit, start, end)."""

    def __init__(self, path, tag, difficulty):
        with open(path, encoding="latin-1") as f:
            text = "".join(line.rstrip("\r\n") for line in f)
        self.gap = 0.0
        self.bpms = []  # (beat, bpm)
        self.freezes = []  # (beat, seconds)
        steps = None
        for statement in filter(None, text.split(";")):
            tokens = [t for t in statement.split(":") if t]
            if len(tokens) < 2:
                continue
            if tokens[0] == "#BPM":
                self.bpms.append((0.0, float(tokens[1])))
            elif tokens[0] == "#GAP":
                self.gap = int(tokens[1]) / 1000.0
            elif tokens[0] in ("#FREEZE", "#CHANGEBPM", "#BPMCHANGE"):
                for pair in filter(None, tokens[1].split(",")):
                    position, value = pair.split("=")
                    if tokens[0] == "#FREEZE":
                        self.freezes.append((int(position) / 4.0, float(value) / 1000.0))
                    else:
                        self.bpms.append((int(position) / 4.0, float(int(float(value)))))
            elif tokens[0] == tag and tokens[1] == difficulty and len(tokens) >= 4:
                steps = tokens[3]
        if steps is None:
            sys.exit(f"no {tag} {difficulty} pattern in {path}")
        self.bpms.sort()
        self.freezes.sort()
        self.taps, self.holds = self._read_steps(steps)

    @staticmethod
    def _read_steps(steps):
        rows = {}  # row -> bits
        holds = []  # [bit, start row, end row or None]
        position, step, last_row, i = 0.0, 0.5, 0, 0
        in_group = False

        def place(c):
            nonlocal last_row
            bits = NOTE_BITS[c]
            row = int(position * 8 + 0.5)
            last_row = row
            rows[row] = rows.get(row, 0) | bits
            for hold in holds:
                if hold[2] is None and bits & hold[0]:
                    hold[2] = row
                    rows[row] &= ~hold[0]

        while i < len(steps):
            c = steps[i]
            i += 1
            if c == " ":
                continue
            if c in "([{":
                step = {"(": 0.25, "[": 1 / 6, "{": 0.0625}[c]
            elif c in ")]}":
                step = 0.5
            elif c == "<":
                in_group = True
            elif c == ">":
                in_group = False
                position += step
            elif c == "!":
                bits = NOTE_BITS[steps[i]]
                i += 1
                rows[last_row] = rows.get(last_row, 0) & ~bits
                for bit in (1, 32, 8, 4):
                    if not bits & bit:
                        continue
                    ended = [h for h in holds if h[0] == bit and h[2] == last_row]
                    if ended:
                        ended[-1][2] = None
                    else:
                        holds.append([bit, last_row, None])
            else:
                place(c)
                if not in_group:
                    position += step
        taps = sorted((row / 8.0, bits) for row, bits in rows.items() if bits)
        return taps, [(b, s / 8.0, e / 8.0) for b, s, e in holds if e is not None]

    def time_of_beat(self, beat):
        """Song time (music seconds) at which the scroll reaches the beat; a stop on that very
        beat is not yet counted, so a note on a stop is met when the stop begins."""
        seconds = self.gap  # the music reaches beat 0 after the gap
        for k, (start, bpm) in enumerate(self.bpms):
            end = self.bpms[k + 1][0] if k + 1 < len(self.bpms) else 40000.0
            # Before the first tempo's start the first tempo runs backwards (negative beats).
            reached = min(beat, end) if k == 0 else min(max(beat, start), end)
            seconds += (reached - start) * 60.0 / bpm
        return seconds + sum(s for b, s in self.freezes if b < beat)

    def beat_of_time(self, seconds):
        lo, hi = -64.0, 4000.0
        for _ in range(60):
            mid = (lo + hi) / 2
            if self.time_of_beat(mid) < seconds:
                lo = mid
            else:
                hi = mid
        return lo

    def key_events(self):
        """(song time, 'keydown' or 'keyup', [column bits]) sorted by time; simultaneous ones merged."""
        events = []
        for beat, bits in self.taps:
            t = self.time_of_beat(beat)
            events.append((t, "keydown", bits_of(bits)))
            events.append((t + TAP_SECONDS, "keyup", bits_of(bits)))
        rolls = getattr(self, "roll_starts", set())
        for bit, start, end in self.holds:
            if (bit, start) in rolls:  # tapped from its head to its tail
                t, t_end = self.time_of_beat(start), self.time_of_beat(end)
                while t < t_end:
                    events.append((t, "keydown", [bit]))
                    events.append((t + TAP_SECONDS, "keyup", [bit]))
                    t += ROLL_TAP_SECONDS
                continue
            events.append((self.time_of_beat(start), "keydown", [bit]))
            events.append((self.time_of_beat(end) + TAP_SECONDS, "keyup", [bit]))
        events.sort(key=lambda e: (e[0], e[1] == "keydown"))
        merged = []
        for t, kind, bits in events:
            if merged and merged[-1][1] == kind and t - merged[-1][0] < 0.001:
                merged[-1][2].extend(bits)
            else:
                merged.append((t, kind, list(bits)))
        return merged


def send_keys(events, start, window, log_path):
    """Has the key sender send the events ((seconds after start, keysym, 'down' or 'up')) and
    waits for it; start is a CLOCK_MONOTONIC instant or 'now'."""
    sender = os.environ.get("KOBALTRIX_KEY_SENDER", "")
    if not os.access(sender, os.X_OK):
        sys.exit(f"no key sender at KOBALTRIX_KEY_SENDER ({sender!r})")
    schedule = log_path + ".schedule"
    with open(schedule, "w") as f:
        for t, key, kind in events:
            f.write(f"{t:.6f} {key} {kind}\n")
    subprocess.run([sender, window, start, schedule, log_path], check=True)


def music_start(trace_path, seconds, after):
    """The clock of the trace's first music line after the clock given (a trace may hold earlier
    plays), waiting up to the given seconds for it."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        with open(trace_path) as trace:
            for line in trace:
                fields = line.split()
                if len(fields) >= 2 and fields[1] == "music" and float(fields[0]) > after:
                    return float(fields[0])
        time.sleep(0.001)
    sys.exit("the music did not start")


def play(pattern, window, sent_log, trace_path, rate=1.0, late=0.0):
    pressed = time.monotonic()
    send_keys([(0.0, "Return", "down"), (TAP_SECONDS, "Return", "up")], "now", window, sent_log + ".next")
    anchor = music_start(trace_path, 10, pressed)
    events = [(t / rate + late, KEY_OF_BIT[bit], kind[3:]) for t, kind, bits in pattern.key_events() for bit in bits]
    send_keys(events, f"{anchor:.6f}", window, sent_log)


# Pad 1 column bits of the four columns of an SM or SSC line.
SM_COLUMN_BITS = [1, 4, 8, 32]


class SmPattern(Pattern):
    """The timing of an SM or SSC song (or of the SSC pattern, where it has its own) and one
    pattern's taps and holds. "1" and "L" are taps, "2" and "4" (a roll, tapped through) hold
    heads ended by "3" (a head without one is a tap); every other character is left out."""

    def __init__(self, path, steps_type, difficulty):
        with open(path, encoding="utf-8-sig", errors="replace") as f:
            text = "\n".join(line.split("//")[0] for line in f.read().replace("\r", "").split("\n"))
        song, blocks = {}, []
        for statement in text.split(";"):
            statement = statement.strip()
            if not statement.startswith("#") or ":" not in statement:
                continue
            tag, value = statement[1:].split(":", 1)
            tag = tag.upper()
            if tag == "NOTEDATA":
                blocks.append({})
            elif tag == "NOTES" and not path.lower().endswith(".ssc"):
                fields = [f.strip() for f in value.split(":")]
                if len(fields) >= 6:
                    blocks.append({"STEPSTYPE": fields[0], "DIFFICULTY": fields[2], "NOTES": fields[5]})
            elif blocks and path.lower().endswith(".ssc"):
                blocks[-1][tag] = value
            else:
                song[tag] = value
        chosen = [b for b in blocks if b.get("STEPSTYPE", "").strip().lower() == steps_type.lower() and
                  b.get("DIFFICULTY", "").strip().lower() == difficulty.lower()]
        if not chosen:
            sys.exit(f"no {steps_type} {difficulty} pattern in {path}")
        block = chosen[0]
        timing = lambda tag: block[tag] if tag in block else song.get(tag, "")
        self.gap = -float(timing("OFFSET") or 0)  # beat 0 sounds at music time minus the offset
        self.bpms = sorted(self._pairs(timing("BPMS")))
        self.freezes = sorted(self._pairs(timing("STOPS")))
        self.taps, self.holds, self.roll_starts = self._read_notes(block["NOTES"])

    @staticmethod
    def _pairs(value):
        pairs = []
        for pair in filter(None, (p.strip() for p in value.split(","))):
            beat, number = pair.split("=")[:2]
            pairs.append((float(beat), float(number)))
        return pairs

    @staticmethod
    def _read_notes(notes):
        rows = {}  # 48ths of a beat -> bits
        open_holds, holds, roll_heads, roll_starts = {}, [], set(), set()
        for m, measure in enumerate(notes.split(",")):
            lines = [line.strip() for line in measure.split() if line.strip()]
            for i, line in enumerate(lines):
                row = round((m * 4 + 4 * i / len(lines)) * 48)
                for column, c in enumerate(line[:4]):
                    bit = SM_COLUMN_BITS[column]
                    if c in "1L":
                        rows[row] = rows.get(row, 0) | bit
                    elif c in "24":
                        open_holds[bit] = row
                        (roll_heads.add if c == "4" else roll_heads.discard)(bit)
                    elif c == "3" and bit in open_holds:
                        start = open_holds.pop(bit) / 48.0
                        holds.append((bit, start, row / 48.0))
                        if bit in roll_heads:
                            roll_starts.add((bit, start))
        for bit, row in open_holds.items():  # heads without tails are taps
            rows[row] = rows.get(row, 0) | bit
        # As in the DWI reading, a hold's head is the hold's, not a tap of its row.
        return (sorted((row / 48.0, bits) for row, bits in rows.items()), sorted(holds, key=lambda h: h[1]),
                roll_starts)


def load_pattern(path, tag, difficulty):
    if path.lower().endswith((".sm", ".ssc")):
        return SmPattern(path, tag, difficulty)
    return Pattern(path, tag, difficulty)


# Bounds of the figures where the game stamps its presses and traces its frames. The tests share
# a busy machine, loaded at times past its cores, where stalls delay presses, frames and the sound
# server by several milliseconds now and then: the 99th percentiles are bounded loosely. The
# medians hold there as on a quiet machine, and stay tight against a press judged at its frame
# instead of its stamp (half a frame, 8 ms, late on the median; from row to row, two such
# presses differ by 5 ms on the median at 60 frames a second) and a loop not paced by the
# display's refresh (a fixed sleep makes every frame longer). Song positions read from the
# device's callbacks step by a few milliseconds, hence the judged offsets' wider median.
PRESS_P50_BOUND, PRESS_P99_BOUND = 0.002, 0.020  # stamp minus sent
JUDGED_P50_BOUND, JUDGED_P99_BOUND = 0.004, 0.025  # change of judged minus sent offset from row to row
FRAME_MEAN_BOUND, FRAME_P99_BOUND = 0.0015, 0.015  # mean interval from the refresh's; p99 over the mean


def report(pattern, sent_log, trace_path, rate, share=0.9):
    sent = figures.SentLog(sent_log)
    next_sent = figures.SentLog(sent_log + ".next").events[0][1]
    fade_end = next_sent + FADE_SECONDS
    trace = figures.Trace(trace_path, after=next_sent)
    if abs(trace.rate - rate) > 1e-6:
        sys.exit(f"FAIL: the game played at {trace.rate * 100:.0f}%, not {rate * 100:.0f}%")
    results = trace.results.get(1)
    if results is None:
        sys.exit("FAIL: the trace has no results of player 1")
    matched, lost = figures.match_presses(sent, trace)

    # Every judged row: its offset as judged (the song time of the press it was judged on) and
    # as sent (the clock of the key's sending since the music started), in real seconds.
    offsets, sent_offsets = [], []
    for row_beat, _, _, press in trace.judged:
        if press < 0:
            continue
        row_time = pattern.time_of_beat(row_beat) / rate
        offsets.append(trace.presses[press][2] / rate - row_time)
        if matched[press] is not None:
            sent_offsets.append(offsets[-1] - (matched[press][1] - trace.music - row_time))
    judged_jitter = figures.successive_changes(sent_offsets)
    # Song time runs at the rate; every difference below is in real seconds.
    audio_errors = [p[2] / rate - (p[0] - trace.music) for p in trace.presses]
    beat_errors = [(p[3] - pattern.beat_of_time(p[2])) *
                   (pattern.time_of_beat(p[3] + 0.01) - pattern.time_of_beat(p[3])) / 0.01 / rate
                   for p in trace.presses]

    perfect, great, good, bad, miss, max_combo = results
    rows = len(pattern.taps)
    holds_ok = sum(1 for t in open(trace_path) if t.split()[1:2] == ["hold"] and t.split()[3] == "OK")
    ms = 1000.0
    print(f"rate {rate * 100:.0f}%, rows {rows}: PERFECT {perfect}, GREAT {great}, GOOD {good}, BAD {bad}, MISS {miss}, "
          f"max combo {max_combo}; holds OK {holds_ok} of {len(pattern.holds)}")
    print(f"mean offset {mean(offsets) * ms:+.2f} ms (late is +), spread "
          f"{(max(offsets) - min(offsets)) * ms if offsets else 0:.1f} ms over {len(offsets)} rows")
    print(f"  the music started {(trace.music - fade_end) * ms:.1f} ms after NEXT and its fade had ended "
          f"(the gameplay screen's set-up)")
    for line in figures.press_lines(sent, trace, matched, lost):
        print("  " + line)
    print("  " + figures.spread_line("judged offset minus sent offset", sent_offsets))
    print("  " + figures.spread_line("judged offset minus sent offset, change from the row before", judged_jitter))
    print(f"  music position against the clock since its start: {mean(audio_errors) * ms:+.1f} ms mean, "
          f"{(audio_errors[-1] - audio_errors[0]) * ms if audio_errors else 0:+.1f} ms drift over the song")
    print(f"  game beat against an independent conversion: {mean(beat_errors) * ms:+.2f} ms mean")
    for line in figures.frame_lines(trace):
        print("  " + line)

    if lost:
        sys.exit(f"FAIL: presses lost or added (per column bit: presses, keys down): {lost}")
    if perfect + great + good + bad + miss != rows:
        sys.exit(f"FAIL: the results count {perfect + great + good + bad + miss} rows, the pattern has {rows}")
    if len(trace.judged) != rows - miss:
        sys.exit(f"FAIL: {len(trace.judged)} rows judged in the trace, the results count {rows - miss} stepped")
    if miss > 0:
        sys.exit(f"FAIL: {miss} rows missed")
    if perfect + great < rows * share - 1e-9:
        sys.exit(f"FAIL: only {perfect + great} of {rows} rows PERFECT or GREAT")
    if trace.has_stamps():
        delays, _ = figures.press_delays(sent, trace, matched)
        if (figures.percentile(delays, 50) > PRESS_P50_BOUND or figures.percentile(delays, 99) > PRESS_P99_BOUND or
                min(delays) < -0.003):  # a key's stamp is the middle of the X server's millisecond
            sys.exit(f"FAIL: press stamps are not within {PRESS_P50_BOUND * ms:.0f} ms (median) and "
                     f"{PRESS_P99_BOUND * ms:.0f} ms (99th percentile) after the sending, nor 3 ms before it "
                     f"(earliest {min(delays) * ms:+.2f} ms)")
        if (figures.percentile(judged_jitter, 50) > JUDGED_P50_BOUND or
                figures.percentile(judged_jitter, 99) > JUDGED_P99_BOUND):
            sys.exit(f"FAIL: rows are not judged at the offsets they were stepped at (from row to row within "
                     f"{JUDGED_P50_BOUND * ms:.0f} ms on the median, {JUDGED_P99_BOUND * ms:.0f} ms at the 99th "
                     f"percentile)")
    intervals = figures.frame_intervals(trace)
    if intervals:
        period = 1.0 / trace.refresh if trace.refresh else 1.0 / 60
        if abs(mean(intervals) - period) > FRAME_MEAN_BOUND:
            sys.exit(f"FAIL: frames come every {mean(intervals) * ms:.2f} ms on average, the display's refresh "
                     f"every {period * ms:.2f} ms")
        if figures.percentile(intervals, 99) - mean(intervals) > FRAME_P99_BOUND:
            sys.exit(f"FAIL: frame intervals are uneven (the 99th percentile more than {FRAME_P99_BOUND * ms:.0f} ms "
                     f"over the mean)")


def main():
    command, dwi, tag, difficulty = sys.argv[1:5]
    pattern = load_pattern(dwi, tag, difficulty)
    if command == "play":
        rate = float(sys.argv[8]) if len(sys.argv) > 8 else 1.0
        late = float(sys.argv[9]) if len(sys.argv) > 9 else 0.0
        play(pattern, sys.argv[5], sys.argv[6], sys.argv[7], rate, late)
    elif command == "report":
        report(pattern, sys.argv[5], sys.argv[6], float(sys.argv[7]) if len(sys.argv) > 7 else 1.0,
               float(sys.argv[8]) if len(sys.argv) > 8 else 0.9)
    else:
        sys.exit(f"unknown command {command}")


if __name__ == "__main__":
    main()
