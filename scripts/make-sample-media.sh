#!/usr/bin/env bash
# Renders the pictures that ship in the program folder: the sample pictures of images/ and the placeholder
# thumbnails of engine/. Everything is drawn by ffmpeg's own generators, so the pictures are ours.
# The results are committed under resources/; run this again only to change them.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
images="$top/resources/images"
engine="$top/resources/engine"
font="/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
mkdir -p "$images" "$engine"

# One frame of a generator, scaled and encoded as a baseline JPEG without metadata.
still() { # out, quality (2 best .. 31), lavfi graph
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "$3" -frames:v 1 \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact -pix_fmt yuvj420p -q:v "$2" "$1"
}

still "$images/Fractal.jpg" 5 "mandelbrot=size=640x480:rate=1:start_scale=0.02:end_scale=0.02:end_pts=1:inner=period"
still "$images/Gradient.jpg" 5 "gradients=size=640x480:rate=1:seed=7:nb_colors=4:type=radial"
still "$images/Triangles.jpg" 5 "cellauto=size=640x480:rate=1:pattern=1:rule=90:start_full=1:scroll=0,lutrgb=r='val*0.55+60':g='val*0.35+40':b='val*0.1+90'"
# Portrait, so that scale modes have something to fit.
still "$images/Seahorse.jpg" 5 "mandelbrot=size=360x480:rate=1:start_x=-0.7436:start_y=0.1318:start_scale=0.004:end_scale=0.004:end_pts=1:maxiter=1024:inner=black"

# Placeholder thumbnails: a calm background with the kind written across it.
placeholder() { # out, text, colours of the two gradient stops
  still "$1" 4 "gradients=size=320x240:rate=1:seed=1:nb_colors=2:c0=$3:c1=$4:x0=0:y0=0:x1=320:y1=240,drawtext=fontfile=$font:text=$2:fontsize=64:fontcolor=white:borderw=3:bordercolor=black@0.6:x=(w-text_w)/2:y=(h-text_h)/2"
}
placeholder "$engine/pv_swf.jpg" "SWF" "0x8a1538" "0x2b0a1a"
placeholder "$engine/pv_flv.jpg" "FLV" "0x1f5f8b" "0x0b2233"
placeholder "$engine/pv_video.jpg" "VIDEO" "0x2f7a3a" "0x0d2611"

ls -l "$images" "$engine"
