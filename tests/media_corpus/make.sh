#!/usr/bin/env bash
# make.sh - remakes the media corpus in this folder: small pictures and sounds written by encoders of other
# projects (ImageMagick, netpbm, giflib's tools, SoX, abcMIDI, midicsv), so that draw_image and sound_load are
# tried on files this project did not write. The files are committed; run this only to change them.
#   bash tests/media_corpus/make.sh        (as root it installs the encoders it lacks)
set -euo pipefail
cd "$(dirname "$0")"
tools=(imagemagick netpbm giflib-tools sox libsox-fmt-base abcmidi midicsv)
missing=()
for p in "${tools[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
find . -maxdepth 1 -type f ! -name make.sh -delete
im() { convert -seed 7 "$@"; }  # ImageMagick, its noise the same each time
# The sources have 8 bits a channel: XPM colours of 16 bits (#RRRRGGGGBBBB) are more than SDL_image reads.

# Sources: a gradient, plasma, noise of 256 colours (which fills the GIF code table), a drawing with few colours.
im -size 96x64 gradient:red-blue -depth 8 "$work/gradient.ppm"
im -size 96x64 plasma:fractal -depth 8 "$work/plasma.ppm"
im -size 128x128 xc: +noise Random -colors 256 -depth 8 "$work/noise.ppm"
# The drawing's three colours have no names (SDL_image reads XPM colours in hexadecimal, few by name).
im -size 80x60 xc:'#FBFBFB' +antialias -fill '#102080' -draw 'circle 40,30 40,8' -fill '#F0A010' \
  -draw 'rectangle 5,5 30,20' -depth 8 "$work/drawing.ppm"
im "$work/drawing.ppm" -monochrome "$work/mono.pbm"

# GIF, by ImageMagick: 2 to 256 colours, interlaced, transparent, several frames with their own colour tables.
im "$work/mono.pbm" im-2-colours.gif
im "$work/drawing.ppm" im-4-colours.gif
im "$work/plasma.ppm" -colors 16 im-16-colours.gif
im "$work/noise.ppm" im-256-colours-full-table.gif
im "$work/plasma.ppm" -colors 64 -interlace GIF im-interlaced.gif
im "$work/drawing.ppm" -transparent '#FBFBFB' im-transparent.gif
im -delay 20 "$work/drawing.ppm" \( "$work/plasma.ppm" -colors 32 -resize 80x60! \) \
  \( "$work/gradient.ppm" -colors 8 -resize 80x60! \) im-frames-local-tables.gif
# GIF, by netpbm: plain, interlaced, transparent, a full table kept without clears, codes never compressed.
pnmquant 256 "$work/plasma.ppm" 2>/dev/null > "$work/plasma256.ppm"
pamtogif "$work/plasma256.ppm" > netpbm-256-colours.gif 2>/dev/null
pamtogif -interlace "$work/drawing.ppm" > netpbm-interlaced.gif 2>/dev/null
pamtogif -transparent==#FBFBFB "$work/drawing.ppm" > netpbm-transparent.gif 2>/dev/null
pamtogif -noclear "$work/noise.ppm" > netpbm-full-table-kept.gif 2>/dev/null
pamtogif -nolzw "$work/plasma256.ppm" > netpbm-uncompressed.gif 2>/dev/null
# GIF, by giflib: raw RGB quantised by gif2rgb to 2^c colours, its encoder clearing a full table.
im "$work/noise.ppm" -depth 8 "rgb:$work/noise.rgb"
gif2rgb -s 128 128 -c 8 < "$work/noise.rgb" > giflib-256-colours.gif
im "$work/drawing.ppm" -depth 8 "rgb:$work/drawing.rgb"
gif2rgb -s 80 60 -c 2 < "$work/drawing.rgb" > giflib-4-colours.gif

# XPM, by ImageMagick and netpbm.
im "$work/drawing.ppm" im-drawing.xpm
im "$work/drawing.ppm" -transparent '#FBFBFB' im-transparent.xpm
ppmtoxpm -hexonly "$work/drawing.ppm" > netpbm-drawing.xpm 2>/dev/null

# PNG: palette, grey, 16-bit, alpha, interlaced.
im "$work/drawing.ppm" -strip PNG8:im-palette.png
im "$work/gradient.ppm" -colorspace Gray -strip im-grey.png
im "$work/gradient.ppm" -depth 16 -strip PNG48:im-16-bit.png
im "$work/drawing.ppm" -transparent '#FBFBFB' -strip PNG32:im-alpha.png
pnmtopng -interlace "$work/plasma.ppm" > netpbm-interlaced.png 2>/dev/null

# JPEG: baseline, progressive, grey.
im "$work/plasma.ppm" -quality 85 -strip im-baseline.jpg
im "$work/plasma.ppm" -interlace Plane -strip im-progressive.jpg
pnmtojpeg --greyscale "$work/gradient.ppm" > netpbm-grey.jpg 2>/dev/null

# BMP: 24-bit, 32-bit with alpha, 8-bit palette, 8-bit run-length coded, 1-bit.
im "$work/plasma.ppm" BMP3:im-24-bit.bmp
im "$work/drawing.ppm" -transparent '#FBFBFB' BMP:im-32-bit-alpha.bmp
im "$work/plasma.ppm" -colors 200 -type Palette BMP3:im-8-bit.bmp
im "$work/drawing.ppm" -type Palette -compress RLE BMP3:im-8-bit-rle.bmp
ppmtobmp "$work/mono.pbm" > netpbm-1-bit.bmp 2>/dev/null
ppmtobmp "$work/drawing.ppm" > netpbm-24-bit.bmp 2>/dev/null

# LBM (IFF ILBM), by netpbm: a palette of few planes run-length coded and not, 24 planes, HAM of 6 and 8 planes.
ppmtoilbm "$work/drawing.ppm" > netpbm-palette.lbm 2>/dev/null
ppmtoilbm -nocompress "$work/drawing.ppm" > netpbm-uncompressed.lbm 2>/dev/null
ppmtoilbm -24force "$work/plasma.ppm" > netpbm-24-planes.lbm 2>/dev/null
ppmtoilbm -hamforce "$work/plasma.ppm" > netpbm-ham.lbm 2>/dev/null
ppmtoilbm -ham8 "$work/plasma.ppm" > netpbm-ham8.lbm 2>/dev/null

# PCX: 8-bit palette, netpbm's palette and 24 bits.
im "$work/plasma.ppm" -colors 200 -type Palette im-8-bit.pcx
ppmtopcx "$work/drawing.ppm" > netpbm-palette.pcx 2>/dev/null
ppmtopcx -24bit "$work/plasma.ppm" > netpbm-24-bit.pcx 2>/dev/null

# TGA: 24 bits, run-length coded, a colour map.
im "$work/plasma.ppm" im-24-bit.tga
im "$work/plasma.ppm" -compress RLE im-rle.tga
im "$work/drawing.ppm" -type Palette im-palette.tga

# PNM: raw colour and bitmap, plain colour and bitmap, grey.
cp "$work/plasma.ppm" im-raw.ppm
cp "$work/mono.pbm" im-bitmap.pbm
pnmtoplainpnm "$work/drawing.ppm" > netpbm-plain.ppm 2>/dev/null
pnmtoplainpnm "$work/mono.pbm" > netpbm-plain.pbm 2>/dev/null
ppmtopgm "$work/gradient.ppm" > netpbm-grey.pgm 2>/dev/null

# ICO, TIFF, WebP (lossy, lossless, and with alpha in the extended format), QOI.
im "$work/drawing.ppm" -resize 32x32! im-32.ico
pamscale -xsize 32 -ysize 32 "$work/drawing.ppm" 2>/dev/null | ppmtowinicon > netpbm-32.ico 2>/dev/null
im "$work/plasma.ppm" -compress None im-uncompressed.tif
im "$work/plasma.ppm" -compress LZW im-lzw.tif
pnmtotiff "$work/plasma.ppm" > netpbm.tif 2>/dev/null
im "$work/plasma.ppm" -quality 80 im-lossy.webp
im "$work/plasma.ppm" -define webp:lossless=true im-lossless.webp
im "$work/drawing.ppm" -transparent '#FBFBFB' im-alpha.webp
pamtoqoi "$work/plasma.ppm" > netpbm.qoi 2>/dev/null

# SVG, by netpbm's tracer: filled outlines of the drawing, and the black-and-white one's stroked centre lines.
pamtosvg "$work/drawing.ppm" > netpbm-traced.svg 2>/dev/null
pamtosvg -centerline "$work/mono.pbm" > netpbm-centerline.svg 2>/dev/null

# Sounds, by SoX: WAV of 16 bits stereo and 8 bits mono, Ogg Vorbis, FLAC; all short and quiet.
sox -n -r 44100 -c 2 -b 16 sox-16-bit-stereo.wav synth 0.1 sine 440 vol 0.3
sox -n -r 11025 -c 1 -b 8 sox-8-bit-mono.wav synth 0.2 square 220 vol 0.3
sox -n -r 22050 -c 1 sox-vorbis.ogg synth 0.5 sine 330 vol 0.3
sox -n -r 22050 -c 1 sox.flac synth 0.3 sine 330 vol 0.3
# MIDI, by abcMIDI from a tune in ABC and by midicsv's csvmidi from events written as text.
cat > "$work/tune.abc" <<'ABC'
X:1
T:scale
M:4/4
L:1/8
Q:1/4=180
K:C
CDEF GABc|
ABC
abc2midi "$work/tune.abc" -o abcmidi-scale.mid > /dev/null
cat > "$work/notes.csv" <<'CSV'
0, 0, Header, 0, 1, 96
1, 0, Start_track
1, 0, Program_c, 0, 0
1, 0, Note_on_c, 0, 60, 90
1, 96, Note_off_c, 0, 60, 0
1, 96, Note_on_c, 0, 67, 90
1, 192, Note_off_c, 0, 67, 0
1, 192, End_track
0, 0, End_of_file
CSV
csvmidi "$work/notes.csv" midicsv-two-notes.mid
ls | grep -v -x make.sh | wc -l
du -cb --exclude=make.sh . | tail -1
