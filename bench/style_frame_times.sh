#!/usr/bin/env bash
# How evenly a published show of 50 photos plays in Ruffle: publishes each style in slideshow mode (every
# slide fading in over one second), loads the show into a timing movie whose every frame traces
# getTimer(), and prints per style the longest gap between two frames, in frame periods, and how many
# gaps exceeded two periods. Run from the project root after a build:
#
#     bench/style_frame_times.sh [STYLE...]        (default: every style in build/bin/style)
#
# STYLE_VALUES='{"Print.Shadow": "0"}' publishes with those style parameters (JSON, for one style);
# RENDERER=auto (or a renderer's name) plays with that renderer instead of the one the published page asks for.
# Needs ffmpeg and the npm packages of tests/e2e. The photos are 1600 x 1200 noise over gradients, which
# compress like real photos do.
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=${LUMIVALE_CLI:-build/bin/lumivale-cli}
SECONDS_PLAYED=${SECONDS_PLAYED:-20}
work=$(mktemp -d /tmp/lumivale-frames-XXXXXX)
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT

mkdir -p "$work/photos"
for i in $(seq 1 50); do
  hue=$(( i * 37 % 360 ))
  ffmpeg -v error -y -f lavfi -i "gradients=s=1600x1200:seed=$i,hue=h=$hue,noise=alls=25:allf=t" -frames:v 1 -q:v 3 \
    "$work/photos/photo$i.jpg"
done

# The timing movie: the show goes into level 1, and level 0's frames trace the time between them.
cat > "$work/timing.as" <<'AS'
var last = getTimer();
loadMovieNum("show.swf", 1);
this.onEnterFrame = function() {
    var now = getTimer();
    trace("gap " + (now - last));
    last = now;
};
AS

styles=("$@")
if [ ${#styles[@]} -eq 0 ]; then
  for f in build/bin/style/*; do styles+=("$(basename "$f")"); done
fi

printf '%-10s %8s %10s %8s\n' style frames "max gap" "> 2 fp"
for style in "${styles[@]}"; do
  dir="$work/$style"
  mkdir -p "$dir"
  node -e '
    const { projectText } = require("./tests/e2e/lib/project_file");
    const [style, photos, out, values] = process.argv.slice(1);
    const slides = Array.from({ length: 50 }, (_, i) => ({ file: `${photos}/photo${i + 1}.jpg`, effect: "fadein", duration: 2, speed: 3 }));
    require("fs").writeFileSync(out, projectText({ style, styleValues: JSON.parse(values || "{}"), slideshow: true, output: "show", movie: { background: "#000000", width: 640, height: 480 }, albums: [{ slides }] }));
  ' "$style" "$work/photos" "$dir/project.sgm" "${STYLE_VALUES:-}"
  LUMIVALE_WORK_DIR="$work/work" "$CLI" publish "$dir/project.sgm" --out "$dir/out" >/dev/null
  "$CLI" asc "$work/timing.as" -o "$dir/out/timing.swf" --swf-version 8 --frame-rate 24 --size 640x480 >/dev/null
  # The renderer the published page asks for in this browser, as a visitor gets it (the tests' harness
  # prefers the canvas one); RENDERER=auto takes the one Ruffle picks itself, RENDERER=NAME that one.
  renderer=${RENDERER:-page:$dir/out/show.html}
  LUMIVALE_RUFFLE_RENDERER=$renderer node tests/e2e/play "$dir/out/timing.swf" --seconds "$SECONDS_PLAYED" --root "$dir/out" > "$dir/traces.txt"
  # The first two seconds load the show and are left out.
  awk -v style="$style" '
    /^gap / { t += $2; if (t > 2000) { n++; if ($2 > max) max = $2; if ($2 > 2 * 1000 / 24) over++ } }
    END { printf "%-10s %8d %7.2f fp %8d\n", style, n, max / (1000 / 24), over }' "$dir/traces.txt"
done
