#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only when one is missing.
set -euo pipefail
packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-svg-dev libsdl2-dev libjpeg-dev libpng-dev libopusfile-dev libopusenc-dev opus-tools
  qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite qt6-translations-l10n
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool poppler-utils
  fonts-liberation fonts-dejavu-core fonts-noto-color-emoji
  espeak-ng sox time valgrind sqlite3
  clang libclang-rt-dev llvm
  help2man dpkg-dev file
  debootstrap lintian appstream desktop-file-utils netpbm
  postgresql-15 libqt6sql6-psql libpq-dev openssl
)
# npm fetches the pinned OpenMoji package for the sample package's pictures;
# a Node.js from elsewhere may bring its own npm, which Debian's would clash with.
command -v npm >/dev/null 2>&1 || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
