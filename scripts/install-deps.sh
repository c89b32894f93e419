#!/usr/bin/env bash
# Installs every Debian package that building, testing and running need.
# Idempotent: installs only what is missing.
set -euo pipefail

packages=(
  cmake make g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev
  qt6-base-dev qt6-svg-dev
  qt6-multimedia-dev libqt6multimedia6  # the sound of scripts
  libavcodec-dev libavformat-dev libavutil-dev libswscale-dev  # recorded videos (H.264 and VP9 through FFmpeg)
  ffmpeg  # reads back recorded videos and GIFs in the tests (ffprobe); the program never starts it
  sox  # reads back saved sounds in the tests
  libwmf-bin emf2svg  # real readers of the exported WMF and EMF pictures in the tests
  admesh assimp-utils  # real readers of the exported STL and OBJ models in the tests
  libjs-three  # three.js, written into saved web pages
  chromium chromium-driver python3-pil  # the saved web pages opened and compared in a real browser in the tests
  weasyprint  # builds the user manual into a PDF
  fonts-liberation2 fonts-ipafont
  gnuplot-nox  # the peer of the export benchmark
  xvfb xdotool  # the end-to-end tests run the real program on a virtual display and drive it
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
if ! ls /var/lib/apt/lists/*_Packages* >/dev/null 2>&1 && ! ls /var/lib/apt/lists/*_Packages.lz4 >/dev/null 2>&1; then
  $sudo apt-get update -q
fi
if ! $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  $sudo apt-get update -q
  $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
