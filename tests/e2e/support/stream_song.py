#!/usr/bin/env python3
"""Writes a song for a dense timed play into a songs folder:

  stream_song.py SONGS_FOLDER SECONDS

SONGS_FOLDER/DWIs/Tempo Drills/Press Stream.dwi and its music, Press Stream.wav beside it: at
250 BPM, after two bars of rest, sixteenth notes for SECONDS seconds (16.7 rows a second, 60 ms
apart) over all four columns, every fifth row a jump, so 20 presses a second. A press takes its
column out of the rows it passes on its way to one it completes, so a jump's first foot would
take its column from a row close ahead: the four rows after a jump (240 ms, within the quarter
second judgement window) step the two other columns only, and the next row with a jump column
comes 300 ms after it. The music is a tick on every beat for as long as the pattern lasts and a
bar more. The pattern is BASIC; ANOTHER holds a few taps (a harder rating, so BASIC comes
first), as the steps selection shows both. Prints the path of the DWI file.
"""

import math
import os
import struct
import sys
import wave

BPM = 250
REST_BEATS = 8
# Left+Right, Down, Up, Down, Up, Left+Down, Right, Up, Right, Up: 12 presses in 10 rows.
CYCLE = "B282816868"
RATE = 44100


def main():
    folder, seconds = sys.argv[1], float(sys.argv[2])
    rows = int(seconds * BPM / 60 * 4)
    rows -= rows % len(CYCLE)
    song_folder = os.path.join(folder, "DWIs", "Tempo Drills")
    os.makedirs(song_folder, exist_ok=True)
    dwi = os.path.join(song_folder, "Press Stream.dwi")
    stream = (CYCLE * (rows // len(CYCLE)))
    with open(dwi, "w") as f:
        f.write("#TITLE:Press Stream;\n#ARTIST:Kobaltrix Test Bench;\n")
        f.write(f"#BPM:{BPM};\n#GAP:0;\n\n")
        f.write(f"#SINGLE:BASIC:1:\n{'0' * (REST_BEATS * 2)}({stream});\n\n")
        f.write(f"#SINGLE:ANOTHER:3:\n{'0' * (REST_BEATS * 2)}48264826;\n")

    beats = REST_BEATS + rows / 4 + 4
    frames = int(beats * 60 / BPM * RATE)
    beat_frames = 60 / BPM * RATE
    tick = [int(12000 * math.sin(2 * math.pi * 1760 * i / RATE) * (1 - i / 900)) for i in range(900)]
    samples = bytearray(frames * 2)
    for b in range(int(beats)):
        start = int(b * beat_frames)
        for i, v in enumerate(tick):
            if start + i < frames:
                struct.pack_into("<h", samples, 2 * (start + i), v)
    with wave.open(os.path.join(song_folder, "Press Stream.wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(samples))
    print(dwi)


if __name__ == "__main__":
    main()
