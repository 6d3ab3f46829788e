#!/usr/bin/env bash
# The desktop program's style preview on an idle screen: start to the first preview frame (goal 2 s or
# less) and a style parameter edit to the refreshed preview (goal 300 ms or less). Runs bench_preview
# RUNS times (default 3) under a fresh Xvfb and prints each run and the median start.
#
#     bench/preview_bench.sh [BUILD_DIR] [RUNS]
set -euo pipefail
build=${1:-build}
runs=${2:-3}
bench=$build/bench/bench_preview
[ -x "$bench" ] || { echo "build $bench first: cmake --build $build --target bench_preview" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "Xvfb is missing (apt-get install xvfb)" >&2; exit 2; }

display=:$((90 + RANDOM % 9))
Xvfb "$display" -screen 0 1400x900x24 >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null' EXIT
sleep 1
export DISPLAY=$display
# The web engine refuses to start as root with its sandbox on.
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1

starts=()
for run in $(seq "$runs"); do
  out=$("$bench" "$build/bin" 5 2>/dev/null)
  echo "run $run: ${out//$'\n'/; }"
  starts+=("$(sed -n 's/^start to first preview frame: \([0-9-]*\) ms/\1/p' <<<"$out")")
done
printf '%s\n' "${starts[@]}" | sort -n | awk '{a[NR]=$1} END {print "median start to first preview frame: " a[int((NR+1)/2)] " ms"}'
