#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (ctest). Set SANITIZE=1 for the ASan/UBSan build.
# Then builds the fuzz targets with clang and runs each for a few seconds (FUZZ_SECONDS, default 5;
# FUZZ=0 skips this).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
if [ "${SANITIZE:-0}" = 1 ]; then
  export BUILD_DIR=${BUILD_DIR:-$root/build-asan}
  "$root/scripts/build.sh" -DDURUDO_SANITIZE=ON -DDURUDO_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
else
  export BUILD_DIR=${BUILD_DIR:-$root/build}
  "$root/scripts/build.sh"
fi
cd "$BUILD_DIR"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
if [ "${FUZZ:-1}" != 0 ]; then
  fuzz_build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
  BUILD_DIR=$fuzz_build "$root/scripts/build-fuzz.sh" -DDURUDO_FUZZ_SECONDS="${FUZZ_SECONDS:-5}"
  cd "$fuzz_build"
  ctest -L fuzz --output-on-failure --parallel "$(nproc)"
fi
