#!/usr/bin/env python3
"""Plays a DWI, SM or SSC pattern on the game's keyboard at the pattern's own times, and judges
the result.

  step_schedule.py play SONG_FILE TAG DIFFICULTY WINDOW SENT_LOG TRACE [RATE [LATE_SECONDS]]
      Presses NEXT (Return) on the steps selection (or on the song options, when the play is
      at another rate), then presses and releases the arrow keys of every row and hold of the
      pattern through xdotool at its song times. Song time 0 is the NEXT press plus the half
      second fade plus the gameplay screen's set-up before its music starts, which the game's
      trace tells (it comes long before the first note). At RATE (1.5 for 150%) a song time t
      falls t / RATE real seconds after that. Each key event is logged to SENT_LOG.
      LATE_SECONDS (0 when not given) sends every key event that much later, for a play graded
      worse on purpose.
  step_schedule.py report SONG_FILE TAG DIFFICULTY SENT_LOG TRACE [RATE [SHARE]]
      Reads the game's play trace and the sent log, prints the grade counts, the mean offset (in
      real milliseconds) and where it comes from, and exits 1 unless the game played at RATE,
      the SHARE of the rows (0.9 when not given; 1 for every row) were PERFECT or GREAT and none
      was missed.

A DWI file's TAG is its statement ("#SINGLE") and DIFFICULTY its difficulty word ("BASIC"); an
SM or SSC file's TAG is the steps type ("dance-single") and DIFFICULTY the difficulty name
("Hard"). An SSC pattern with its own #BPMS, #STOPS or #OFFSET is timed by them.

The readings and the conversion between beats and song time here are written apart from the
game's own, so a fault in the game's conversion shows as an offset instead of cancelling.
"""

import bisect
import subprocess
import sys
import time

# Pad 1 column bits of the DWI note characters, and the keyboard keys of those columns.
NOTE_BITS = {"0": 0, "5": 0, "1": 5, "2": 4, "3": 36, "4": 1, "6": 32, "7": 9, "8": 8, "9": 40,
             "A": 12, "B": 33}
KEY_OF_BIT = {1: "Left", 4: "Down", 8: "Up", 32: "Right"}
FADE_SECONDS = 0.5
TAP_SECONDS = 0.03  # how long a tap holds its key down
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
        """(song time, 'keydown' or 'keyup', [keys]) sorted by time; simultaneous ones merged."""
        events = []
        for beat, bits in self.taps:
            t = self.time_of_beat(beat)
            events.append((t, "keydown", bits_of(bits)))
            events.append((t + TAP_SECONDS, "keyup", bits_of(bits)))
        for bit, start, end in self.holds:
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


def sleep_until(clock):
    while True:
        left = clock - time.monotonic()
        if left <= 0:
            return
        time.sleep(left - 0.002 if left > 0.003 else 0)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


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
    xdotool("windowfocus", "--sync", window)
    with open(sent_log, "w") as log:
        pressed = time.monotonic()
        xdotool("keydown", "Return")
        xdotool("keyup", "Return")
        anchor = music_start(trace_path, 10, pressed)
        log.write(f"{pressed:.6f} next {pressed + FADE_SECONDS:.6f} {anchor:.6f}\n")
        for t, kind, bits in pattern.key_events():
            sleep_until(anchor + t / rate + late)
            sent = time.monotonic()
            args = []
            for bit in bits:
                args += [kind, KEY_OF_BIT[bit]]
            xdotool(*args)
            log.write(f"{sent:.6f} {kind} {sum(bits)} {t:.6f} {time.monotonic() - sent:.6f}\n")
            log.flush()


# Pad 1 column bits of the four columns of an SM or SSC line.
SM_COLUMN_BITS = [1, 4, 8, 32]


class SmPattern(Pattern):
    """The timing of an SM or SSC song (or of the SSC pattern, where it has its own) and one
    pattern's taps and holds. "1" and "L" are taps, "2" and "4" hold heads ended by "3" (a head
    without one is a tap); every other character is left out."""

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
        self.taps, self.holds = self._read_notes(block["NOTES"])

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
        open_holds, holds = {}, []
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
                    elif c == "3" and bit in open_holds:
                        holds.append((bit, open_holds.pop(bit) / 48.0, row / 48.0))
        for bit, row in open_holds.items():  # heads without tails are taps
            rows[row] = rows.get(row, 0) | bit
        # As in the DWI reading, a hold's head is the hold's, not a tap of its row.
        return sorted((row / 48.0, bits) for row, bits in rows.items()), sorted(holds, key=lambda h: h[1])


def load_pattern(path, tag, difficulty):
    if path.lower().endswith((".sm", ".ssc")):
        return SmPattern(path, tag, difficulty)
    return Pattern(path, tag, difficulty)


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def report(pattern, sent_log, trace_path, rate, share=0.9):
    sent = [line.split() for line in open(sent_log)]
    fade_end = float(sent[0][2])
    downs = [(float(s[0]), int(s[2]), float(s[3]), float(s[4])) for s in sent[1:] if s[1] == "keydown"]
    down_clocks = [d[0] for d in downs]
    trace = [line.split() for line in open(trace_path)]
    music_line = next((t for t in trace if t[1] == "music"), None)
    if music_line is None:
        sys.exit("FAIL: the trace has no music start")
    music = float(music_line[0])
    played_rate = float(music_line[2]) if len(music_line) > 2 else 1.0
    if abs(played_rate - rate) > 1e-6:
        sys.exit(f"FAIL: the game played at {played_rate * 100:.0f}%, not {rate * 100:.0f}%")
    results = next((list(map(int, t[3:])) for t in trace if t[1] == "results" and t[2] == "1"), None)
    if results is None:
        sys.exit("FAIL: the trace has no results of player 1")

    # Every judged row, with the press it was judged on (the press line just before it).
    offsets, input_delays, audio_errors, beat_errors, xdotool_times = [], [], [], [], []
    last_press = None
    for t in trace:
        if t[1] == "press":
            clock, bits, song_time, beat = float(t[0]), int(t[2]), float(t[3]), float(t[4])
            last_press = (clock, song_time)
            k = bisect.bisect_right(down_clocks, clock) - 1
            while k >= 0 and not downs[k][1] & bits:
                k -= 1
            if k >= 0:
                input_delays.append(clock - downs[k][0])
                xdotool_times.append(downs[k][3])
            # Song time runs at the rate; every difference below is in real seconds.
            audio_errors.append(song_time / rate - (clock - music))
            beat_errors.append((beat - pattern.beat_of_time(song_time)) *
                               (pattern.time_of_beat(beat + 0.01) - pattern.time_of_beat(beat)) / 0.01 / rate)
        elif t[1] == "judge" and last_press is not None:
            offsets.append((last_press[1] - pattern.time_of_beat(float(t[2]))) / rate)

    perfect, great, good, bad, miss, max_combo = results
    rows = len(pattern.taps)
    holds_ok = sum(1 for t in trace if t[1] == "hold" and t[3] == "OK")
    ms = 1000.0
    print(f"rate {rate * 100:.0f}%, rows {rows}: PERFECT {perfect}, GREAT {great}, GOOD {good}, BAD {bad}, MISS {miss}, "
          f"max combo {max_combo}; holds OK {holds_ok} of {len(pattern.holds)}")
    print(f"mean offset {mean(offsets) * ms:+.1f} ms (late is +), spread "
          f"{(max(offsets) - min(offsets)) * ms if offsets else 0:.1f} ms over {len(offsets)} rows")
    print(f"  the music started {(music - fade_end) * ms:.1f} ms after NEXT and its fade had ended "
          f"(the gameplay screen's set-up); against NEXT plus the fade alone the mean offset "
          f"would be {(mean(offsets) - (music - fade_end)) * ms:+.1f} ms")
    print(f"  key press (xdotool started) to judgement: {mean(input_delays) * ms:+.1f} ms mean, "
          f"{max(input_delays, default=0) * ms:.1f} ms at most; an xdotool run takes "
          f"{mean(xdotool_times) * ms:.1f} ms from its start to its exit")
    print(f"  music position against the clock since its start: {mean(audio_errors) * ms:+.1f} ms mean, "
          f"{(audio_errors[-1] - audio_errors[0]) * ms if audio_errors else 0:+.1f} ms drift over the song")
    print(f"  game beat against an independent conversion: {mean(beat_errors) * ms:+.2f} ms mean")
    if perfect + great + good + bad + miss != rows:
        sys.exit(f"FAIL: the results count {perfect + great + good + bad + miss} rows, the pattern has {rows}")
    if miss > 0:
        sys.exit(f"FAIL: {miss} rows missed")
    if perfect + great < rows * share - 1e-9:
        sys.exit(f"FAIL: only {perfect + great} of {rows} rows PERFECT or GREAT")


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
