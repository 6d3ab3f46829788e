#!/usr/bin/env bash
# How fast lumivale-cli publishes photos, against the imaging library's own tool doing the same resizes.
# Makes 100 photos of 4000 x 2250 with vips (noise over gradients, which compress like real photos, not
# flat colours), then times, whole processes and in turn:
#   - lumivale-cli publish, gallery mode: pictures filling 800 x 600 plus 160 x 120 thumbnails;
#   - lumivale-cli publish, slideshow mode: the same pictures embedded in the movie;
#   - vipsthumbnail making the same two sizes (two runs over the photos, as it makes one size a run);
#   - ImageMagick's convert making both from one read of each photo (once: it is slow).
# and prints wall time, CPU time (user + system) and peak memory of each (GNU time -v), then the ratios
# against the goals. Run from the project root after building lumivale-cli; run by hand only. Others may
# share the machine: the load average is printed with the figures.
#
#     bench/publish_bench.sh
#
# RUNS=3 (runs of each timed command, the median is shown), PHOTOS=100, QUALITY=85 (JPEG quality of every
# tool), MAGICK=convert (the ImageMagick command; MAGICK= skips it), KEEP_WORK=1 keeps the work folder.
# Needs vips and vipsthumbnail (libvips-tools), GNU time, node and ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=${LUMIVALE_CLI:-build/bin/lumivale-cli}
RUNS=${RUNS:-3}
PHOTOS=${PHOTOS:-100}
QUALITY=${QUALITY:-85}
MAGICK=${MAGICK-convert}
for tool in vips vipsthumbnail node /usr/bin/time "$CLI" ${MAGICK:+"$MAGICK"}; do
  command -v "$tool" >/dev/null || { echo "publish_bench: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
CLI=$(realpath "$CLI")
work=$(mktemp -d /tmp/lumivale-publish-bench-XXXXXX)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
# The program's work folder (slideshow media are prepared in its temp/) is the bench's own.
export LUMIVALE_WORK_DIR=$work/program-work
mkdir -p "$LUMIVALE_WORK_DIR"

# The photos: a red ramp across, a green ramp down, each with blurred noise of its own, and blue noise.
echo "making $PHOTOS photos of 4000 x 2250 in $work/photos"
mkdir -p "$work/photos" "$work/parts"
parts=$work/parts
vips xyz "$parts/xy.v" 4000 2250
vips extract_band "$parts/xy.v" "$parts/x.v" 0
vips extract_band "$parts/xy.v" "$parts/y.v" 1
vips linear "$parts/x.v" "$parts/rampx.v" 0.05 20
vips linear "$parts/y.v" "$parts/rampy.v" 0.09 15
for i in $(seq 1 "$PHOTOS"); do
  for band in r g b; do
    vips gaussnoise "$parts/$band.v" 4000 2250 --mean 0 --sigma $((20 + i % 17))
  done
  vips gaussblur "$parts/r.v" "$parts/rb.v" 1.2
  vips gaussblur "$parts/g.v" "$parts/gb.v" 0.8
  vips add "$parts/rampx.v" "$parts/rb.v" "$parts/red.v"
  vips add "$parts/rampy.v" "$parts/gb.v" "$parts/green.v"
  vips linear "$parts/b.v" "$parts/blue.v" 1 $((60 + i % 100))
  vips bandjoin "$parts/red.v $parts/green.v $parts/blue.v" "$parts/rgb.v"
  vips cast "$parts/rgb.v" "$parts/rgb8.v" uchar
  vips copy "$parts/rgb8.v" "$work/photos/photo$i.jpg[Q=90]" --interpretation srgb
done
rm -rf "$parts"
echo "photos: $(du -sh "$work/photos" | cut -f1)"

# A project of the photos, in one album, in the given mode (1: slideshow), written to $2.
project() {
  node -e '
    const { projectText } = require("./tests/e2e/lib/project_file");
    const [photos, count, slideshow, quality, file] = process.argv.slice(1);
    const slides = Array.from({ length: Number(count) }, (_, i) => ({ file: `${photos}/photo${i + 1}.jpg` }));
    const text = projectText({ style: slideshow === "1" ? "Simple" : "Gallery", slideshow: slideshow === "1",
                               output: "show", movie: { width: 800, height: 600 }, albums: [{ slides }] })
      .replace("<basic ", `<basic bJPEGQuality="True" iJPEGQuality="${quality}" `);
    require("fs").writeFileSync(file, text);
  ' "$work/photos" "$PHOTOS" "$1" "$QUALITY" "$2"
}
project 0 "$work/gallery.sgm"
project 1 "$work/slideshow.sgm"

# The fill sizes of a 4000 x 2250 photo, as vipsthumbnail and convert are asked for them (both fit inside).
big=1067x600
small=213x120

cat > "$work/vipsthumbnail.sh" <<SH
set -e
mkdir -p "$work/vt"
vipsthumbnail "$work"/photos/*.jpg -s $big -o "$work/vt/%s.jpg[Q=$QUALITY]"
vipsthumbnail "$work"/photos/*.jpg -s $small -o "$work/vt/tn_%s.jpg[Q=$QUALITY]"
SH
cat > "$work/magick.sh" <<SH
set -e
mkdir -p "$work/im"
for photo in "$work"/photos/*.jpg; do
  name=\$(basename "\$photo")
  "$MAGICK" "\$photo" -filter Lanczos -quality $QUALITY \\( +clone -resize $small -write "$work/im/tn_\$name" +delete \\) \\
    -resize $big "$work/im/\$name"
done
SH

# Runs a command under GNU time and prints "wall cpu peak_kB".
measure() {
  local log="$work/time.log"
  /usr/bin/time -v -o "$log" "$@" >"$work/out.log" 2>&1 || { cat "$work/out.log" >&2; return 1; }
  awk -F': ' '
    /User time/ { cpu += $2 } /System time/ { cpu += $2 }
    /Maximum resident/ { peak = $2 }
    /Elapsed \(wall clock\)/ { n = split($2, t, ":"); wall = 0; for (i = 1; i <= n; i++) wall = wall * 60 + t[i] }
    END { printf "%.2f %.2f %d\n", wall, cpu, peak }' "$log"
}

# The median run of a command, by wall time: "wall cpu peak_kB".
median() {
  local runs=$1
  shift
  for _ in $(seq 1 "$runs"); do measure "$@"; done | sort -n | awk -v n="$runs" 'NR == int((n + 1) / 2)'
}

declare -A result
names=(gallery slideshow vipsthumbnail)
echo "timing, $RUNS run(s) each, load before: $(uptime | sed 's/.*load average: //')"
result[gallery]=$(median "$RUNS" "$CLI" publish "$work/gallery.sgm" --out "$work/gallery" --web-player off)
result[slideshow]=$(median "$RUNS" "$CLI" publish "$work/slideshow.sgm" --out "$work/slideshow" --web-player off)
result[vipsthumbnail]=$(median "$RUNS" bash "$work/vipsthumbnail.sh")
if [ -n "$MAGICK" ]; then
  result[convert]=$(median 1 bash "$work/magick.sh")
  names+=(convert)
fi
echo "load after: $(uptime | sed 's/.*load average: //')"

printf '\n%-15s %9s %9s %12s\n' command "wall s" "CPU s" "peak MB"
for name in "${names[@]}"; do
  read -r wall cpu peak <<<"${result[$name]}"
  printf '%-15s %9.2f %9.2f %12.0f\n' "$name" "$wall" "$cpu" "$((peak / 1024))"
done

field() { echo "${result[$1]}" | cut -d' ' -f"$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
verdict() { awk -v v="$1" -v g="$2" 'BEGIN { print (v <= g ? "met" : "MISSED") }'; }
gallery_vt=$(ratio "$(field gallery 1)" "$(field vipsthumbnail 1)")
slide_gallery=$(ratio "$(field slideshow 1)" "$(field gallery 1)")
peak=$(( $(field gallery 3) > $(field slideshow 3) ? $(field gallery 3) : $(field slideshow 3) ))
peak_mb=$((peak / 1024))
echo
echo "gallery wall / vipsthumbnail wall: $gallery_vt (goal <= 0.8: $(verdict "$gallery_vt" 0.8))"
echo "slideshow wall / gallery wall:     $slide_gallery (goal <= 1.2: $(verdict "$slide_gallery" 1.2))"
echo "peak memory of publish:            $peak_mb MB (goal <= 250: $(verdict "$peak_mb" 250))"
echo "gallery CPU / vipsthumbnail CPU:   $(ratio "$(field gallery 2)" "$(field vipsthumbnail 2)")"
if [ -n "$MAGICK" ]; then
  echo "convert wall / gallery wall:       $(ratio "$(field convert 1)" "$(field gallery 1)")"
fi
