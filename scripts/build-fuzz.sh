#!/usr/bin/env bash
# Configures and builds only the fuzz targets, with clang, into build-fuzz/ (or $BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
mkdir -p "$build"
exec 9>"$build/.build.lock"
flock 9
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DDURUDO_FUZZ=ON -DDURUDO_BENCH=OFF -DDURUDO_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
cmake --build "$build" --target fuzz_all --parallel "$(nproc)"
