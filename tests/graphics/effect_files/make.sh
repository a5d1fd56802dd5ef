#!/bin/sh
# make.sh - sound effects of another encoder (SoX) for the effect tests: VOC of 8 and 16 bits, AIFF, 8SVX.
set -e
cd "$(dirname "$0")"
sox -n -r 11025 -c 1 -b 8 -e unsigned-integer sox-8-bit.voc synth 0.1 square 220 vol 0.3
sox -n -r 22050 -c 2 -b 16 sox-16-bit-stereo.voc synth 0.1 sine 440 vol 0.3
sox -n -r 22050 -c 1 -b 16 sox.aiff synth 0.1 sine 330 vol 0.3
sox -n -r 8363 -c 1 -b 8 sox.8svx synth 0.1 sine 330 vol 0.3
