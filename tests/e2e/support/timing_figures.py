"""The timing figures of a timed play, from the key sender's log and the game's diagnostic trace.

Imported by step_schedule.py; run alone it prints the press and frame figures of a play:
  timing_figures.py SENT_LOG TRACE

The sender's log (kobaltrix_key_sender): a line "clocks <monotonic> <monotonic raw>", then per key
event "<scheduled> <sent> <sent raw> <keysym> down|up". The trace lines read here:
  <clock> music <rate> <pitch>                   the music started
  <clock> press <bits> <song time> <beat> [<stamp>]   a step press as gameplay judged it; the stamp
                                                 is the press's arrival time, when the game has it
  <clock> judge <row beat> <song beat> <grade>   a row was judged, on the press line before it
  <clock> display <refresh Hz> <1|0>             the frame loop paces itself at that refresh
  <clock> frame <present time>                   a frame was presented
  <clock> results <player> <counts...>           the results of a player
The trace's own clock is CLOCK_MONOTONIC. Stamps and present times are read on whichever of
CLOCK_MONOTONIC and CLOCK_MONOTONIC_RAW (SDL's performance counter) they turn out to be on: the
sender writes down both, and the clock that puts the presses nearer their sending is taken.
"""

import math
import sys

KEY_BITS = {"Left": 1, "Down": 4, "Up": 8, "Right": 32}
MS = 1000.0


class SentLog:
    def __init__(self, path):
        with open(path) as f:
            lines = [line.split() for line in f if line.strip()]
        if not lines or lines[0][0] != "clocks":
            sys.exit(f"FAIL: {path} is not a key sender's log")
        # CLOCK_MONOTONIC_RAW minus CLOCK_MONOTONIC at the sender's start.
        self.raw_minus_monotonic = float(lines[0][2]) - float(lines[0][1])
        # (scheduled, sent, sent raw, keysym, down)
        self.events = [(float(e[0]), float(e[1]), float(e[2]), e[3], e[4] == "down") for e in lines[1:]]

    def downs(self):
        return [e for e in self.events if e[4] and e[3] in KEY_BITS]

    def lateness(self):
        """How late each event left against its schedule (seconds)."""
        return [e[1] - e[0] for e in self.events]


class Trace:
    def __init__(self, path, after=0.0):
        """The trace lines from the first music line after the clock given (a trace may hold
        earlier plays) to the first results line after it."""
        self.music = None
        self.rate = 1.0
        self.presses = []  # (clock, bits, song time, beat, stamp or None)
        self.judged = []  # (row beat, song beat, grade, index of the press it was judged on)
        self.frames = []  # present times
        self.refresh = None  # the display's refresh (Hz) the frame loop last said it paces at
        self.misses = 0
        self.results = {}  # player -> counts
        with open(path) as f:
            for line in f:
                t = line.split()
                if len(t) < 2:
                    continue
                clock, kind = float(t[0]), t[1]
                if kind == "display":
                    self.refresh = float(t[2])
                if self.music is None:
                    if kind == "music" and clock > after:
                        self.music = clock
                        self.rate = float(t[2]) if len(t) > 2 else 1.0
                    continue
                if kind == "press":
                    stamp = float(t[5]) if len(t) > 5 else None
                    self.presses.append((clock, int(t[2]), float(t[3]), float(t[4]), stamp))
                elif kind == "judge":
                    self.judged.append((float(t[2]), float(t[3]), int(t[4]), len(self.presses) - 1))
                elif kind == "miss":
                    self.misses += int(t[2])
                elif kind == "frame":
                    self.frames.append(float(t[2]))
                elif kind == "results":
                    self.results[int(t[2])] = list(map(int, t[3:]))
                    if t[2] == "1":
                        break
        if self.music is None:
            sys.exit("FAIL: the trace has no music start")

    def has_stamps(self):
        return bool(self.presses) and all(p[4] is not None for p in self.presses)


def percentile(values, p):
    """Nearest rank: the smallest value with p per cent of the values at or below it."""
    if not values:
        return float("nan")
    ordered = sorted(values)
    return ordered[max(0, math.ceil(p / 100.0 * len(ordered)) - 1)]


def mean(values):
    return sum(values) / len(values) if values else float("nan")


def spread_line(name, values, unit_scale=MS, unit="ms"):
    return (f"{name}: p50 {percentile(values, 50) * unit_scale:+.2f}, p99 {percentile(values, 99) * unit_scale:+.2f}, "
            f"max {max(values, default=float('nan')) * unit_scale:+.2f}, mean {mean(values) * unit_scale:+.2f} {unit} "
            f"over {len(values)}")


def match_presses(sent, trace):
    """For each press line, the key down it came from: the n-th press of a column is the n-th
    key down of its key. Returns (the sent event or None per press, per-column counts of presses
    and downs that differ)."""
    downs_of_bit = {}
    for e in sent.downs():
        downs_of_bit.setdefault(KEY_BITS[e[3]], []).append(e)
    used = {bit: 0 for bit in downs_of_bit}
    matched = []
    for press in trace.presses:
        bit = press[1]
        k = used.get(bit, 0)
        if bit in downs_of_bit and k < len(downs_of_bit[bit]):
            matched.append(downs_of_bit[bit][k])
            used[bit] = k + 1
        else:
            matched.append(None)
    counts = {bit: (sum(1 for p in trace.presses if p[1] == bit), len(downs_of_bit.get(bit, [])))
              for bit in set(downs_of_bit) | {p[1] for p in trace.presses}}
    return matched, {bit: c for bit, c in counts.items() if c[0] != c[1]}


def press_delays(sent, trace, matched):
    """Seconds from each key's sending to its press: to its stamp where the trace has stamps
    (and the clock they are on), else to the trace line that judged it (and None)."""
    pairs = [(p, e) for p, e in zip(trace.presses, matched) if e is not None]
    if not trace.has_stamps():
        return [p[0] - e[1] for p, e in pairs], None
    on_monotonic = [p[4] - e[1] for p, e in pairs]
    on_raw = [p[4] - e[2] for p, e in pairs]
    if abs(percentile(on_raw, 50)) < abs(percentile(on_monotonic, 50)):
        return on_raw, "CLOCK_MONOTONIC_RAW"
    return on_monotonic, "CLOCK_MONOTONIC"


def frame_intervals(trace):
    return [b - a for a, b in zip(trace.frames, trace.frames[1:])]


def successive_changes(values):
    """How much each value differs from the one before: the jitter of a series, without its slow
    drift (music falling behind after an underrun moves every later row alike)."""
    return [abs(b - a) for a, b in zip(values, values[1:])]


def frame_lines(trace):
    intervals = frame_intervals(trace)
    if not intervals:
        return ["frame intervals: the trace has no frame lines"]
    m = mean(intervals)
    refresh = f", the display's refresh {trace.refresh:.2f} Hz" if trace.refresh else ""
    return [spread_line("frame intervals", intervals) +
            f"; p99 {(percentile(intervals, 99) - m) * MS:+.2f} ms from the mean{refresh}"]


def press_lines(sent, trace, matched, lost):
    delays, clock = press_delays(sent, trace, matched)
    lines = []
    late = sent.lateness()
    lines.append(spread_line("sender: sent after its time", late))
    what = f"stamp ({clock}) minus sent" if clock else "trace line (no stamps) minus sent"
    lines.append(spread_line(f"press {what}", delays))
    presses = len(trace.presses)
    downs = len(sent.downs())
    lines.append(f"presses: {downs} keys down sent, {presses} press lines"
                 + ("" if not lost else ", per column (presses, downs) " +
                    ", ".join(f"{bit}: {c}" for bit, c in sorted(lost.items()))))
    return lines


def main():
    sent = SentLog(sys.argv[1])
    trace = Trace(sys.argv[2])
    matched, lost = match_presses(sent, trace)
    for line in press_lines(sent, trace, matched, lost) + frame_lines(trace):
        print(line)


if __name__ == "__main__":
    main()
