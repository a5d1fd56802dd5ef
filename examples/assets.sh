#!/usr/bin/env bash
# assets.sh - makes the two files the examples load: ship.png (ImageMagick) and tune.wav (a few lines of Python
# writing 16-bit PCM). Both are committed; run this only to make them again.
set -euo pipefail
cd "$(dirname "$0")"

# A 64x64 ship on a transparent ground, in flat colours: a brown hull, a white sail, a red flag.
convert -size 64x64 xc:none \
  -fill '#8b4a1c' -draw 'polygon 4,40 60,40 50,56 14,56' \
  -fill '#202020' -draw 'rectangle 31,8 33,40' \
  -fill '#f4f4f4' -draw 'polygon 35,12 35,38 56,38' \
  -fill '#f4f4f4' -draw 'polygon 29,16 29,38 12,38' \
  -fill '#d02020' -draw 'polygon 33,4 33,12 44,8' \
  -depth 8 -define png:exclude-chunks=date,time ship.png

# Two seconds of a tune: eight notes of a major scale up and back, each a sine with a soft start and end.
python3 - <<'PY'
import math, struct, wave
rate, notes = 11025, [0, 2, 4, 5, 7, 5, 4, 2]
samples = []
for step in notes:
    frequency = 440 * 2 ** (step / 12)
    length = rate // 4
    for i in range(length):
        envelope = min(1, i / 400, (length - i) / 400)
        samples.append(int(9000 * envelope * math.sin(2 * math.pi * frequency * i / rate)))
with wave.open("tune.wav", "wb") as out:
    out.setnchannels(1)
    out.setsampwidth(2)
    out.setframerate(rate)
    out.writeframes(struct.pack("<%dh" % len(samples), *samples))
PY
