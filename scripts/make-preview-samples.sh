#!/usr/bin/env bash
# Renders the sample pictures the style preview shows: images/album<i>_image<j>.jpg (640x480) and their
# thumbnails images/tn_album<i>_image<j>.jpg (160x120), simple landscapes drawn by ffmpeg's per-pixel
# generator. No text is written on them: the styles show the slides' names in captions of their own.
# The results are committed under resources/images; run this again only to change them.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
images="$top/resources/images"
mkdir -p "$images"

# One channel of a landscape: sky fading towards the horizon, a sun, a wavy line of hills, darker ground.
# Arguments: sky top, sky bottom, sun, ground (one channel value each), horizon height (0..1 of H), hill
# amplitude and wave length in pixels, phase, sun centre x and y.
channel() {
  local sky0=$1 sky1=$2 sun=$3 ground=$4 base=$5 amp=$6 wave=$7 phase=$8 sx=$9 sy=${10}
  local horizon="(H*$base+$amp*sin(X/$wave+$phase)+$amp*0.35*sin(X/($wave*0.37)+2*$phase))"
  echo "if(gt(Y,$horizon),$ground*(1-0.45*(Y-$horizon)/H),if(lt(hypot(X-$sx,Y-$sy),38),$sun,$sky0+($sky1-$sky0)*Y/H))"
}

# out name, the slide's name (for the reader), then per channel (r g b) sky top/sky bottom/sun/ground, then the shape of the hills.
scene() {
  local name=$1 caption=$2
  local r=$(channel $3 $4 $5 $6 "${15}" "${16}" "${17}" "${18}" "${19}" "${20}")
  local g=$(channel $7 $8 $9 ${10} "${15}" "${16}" "${17}" "${18}" "${19}" "${20}")
  local b=$(channel ${11} ${12} ${13} ${14} "${15}" "${16}" "${17}" "${18}" "${19}" "${20}")
  ffmpeg -hide_banner -loglevel error -y -f lavfi -i "color=size=640x480:rate=1:color=black" \
    -vf "geq=r='$r':g='$g':b='$b'" -frames:v 1 \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact -pix_fmt yuvj420p -q:v 4 "$images/$name.jpg"
  ffmpeg -hide_banner -loglevel error -y -i "$images/$name.jpg" -vf "scale=160:120" -frames:v 1 \
    -map_metadata -1 -fflags +bitexact -flags:v +bitexact -pix_fmt yuvj420p -q:v 4 "$images/tn_$name.jpg"
}

#                                      red           green          blue           horizon hills
#     name          caption            sky  sun gnd  sky   sun gnd   sky   sun gnd   base amp wave phase sun x/y
scene album0_image0 "Opera House"      40 170 255 70   80 200 240 110  160 230 120 60  0.62 30 90  0.0  480 110
scene album0_image1 "Bondi Beach"      60 200 255 220  140 225 250 200 230 250 200 140 0.70 10 140 1.0  150 90
scene album0_image2 "Harbor"           20 120 250 30   50 150 220 80   120 210 100 120 0.58 18 70  2.0  520 140
scene album0_image3 "Beach"            90 250 255 230  150 200 230 190 220 170 140 120 0.66 8  110 0.5  320 160
scene album1_image0 "Autumn Tree"      70 230 255 150  60 170 220 80   110 140 80  30  0.60 45 60  1.5  120 120
scene album1_image1 "Hill"             50 150 255 60   110 210 240 140 200 240 110 50  0.50 70 120 0.8  500 90
scene album1_image2 "Flower"           120 250 255 190 80 190 240 60   170 220 120 140 0.64 25 45  3.0  260 100
scene album1_image3 "Snow Mountain"    30 160 255 235  60 190 245 240 120 230 200 250 0.45 95 80  2.4  560 80

ls -l "$images"/album* "$images"/tn_album*
