#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the game need, then configures
# and builds the project in build/ (or $KOBALTRIX_BUILD_DIR), passing its arguments to cmake.
# Safe to run again: only missing packages are installed.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libpng-dev libjpeg-dev libsndfile1-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  librubberband-dev libpulse-dev libasound2-dev libasound2-plugins libcairo2-dev libfreetype-dev fonts-dejavu-core
  fonts-dejavu-extra libespeak-ng-dev espeak-ng-data
  libharfbuzz-dev libfontconfig-dev libicu-dev fonts-noto-cjk fonts-noto-core
  xdg-utils xvfb xauth xfonts-base libgl1-mesa-dri xdotool libxtst-dev x11-utils imagemagick pulseaudio python3
  clang libclang-rt-14-dev
  desktop-file-utils appstream
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  if [ ${#SUDO[@]} -gt 0 ] && ! command -v sudo >/dev/null; then
    echo "Not root and no sudo: install these packages as root first: ${missing[*]}" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${SUDO[@]}" apt-get update -q
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

BUILD_TYPE=${KOBALTRIX_BUILD_TYPE:-RelWithDebInfo}
BUILD_DIR=${KOBALTRIX_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$BUILD_TYPE" "$@"
cmake --build "$BUILD_DIR"
