#!/usr/bin/env bash
# Installs what building and testing Lumivale needs, and nothing twice.
# Debian packages through apt-get (as root, or through sudo), then the npm packages of tests/e2e.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev libqt6webenginecore6-bin libgl-dev libxkbcommon-dev
  libvips-dev zlib1g-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  ffmpeg chromium xvfb xauth
  libvips-tools  # vips and vipsthumbnail, for bench/publish_bench.sh
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Node may come from another packaging that carries npm itself: judge it by its commands.
if ! command -v node >/dev/null 2>&1; then missing+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "install-deps: installing ${missing[*]}"
  sudo_cmd=""
  if [ "$(id -u)" != 0 ]; then sudo_cmd="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# npm packages of the player harness, pinned by its lock file.
if [ -f "$top/tests/e2e/package.json" ]; then
  stamp="$top/tests/e2e/node_modules/.lumivale-installed"
  if [ ! -f "$stamp" ] || [ "$top/tests/e2e/package-lock.json" -nt "$stamp" ]; then
    echo "install-deps: installing the npm packages of tests/e2e"
    (cd "$top/tests/e2e" && npm ci --no-audit --no-fund --loglevel=error)
    touch "$stamp"
  fi
fi
