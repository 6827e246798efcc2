#!/usr/bin/env bash
# Configures and builds into build/ (or $BUILD_DIR). Extra arguments go to cmake's configure step.
# Builds into one folder are serialised with a lock, so two shells never run ninja there at once.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
mkdir -p "$build"
exec 9>"$build/.build.lock"
flock 9
cmake -S "$root" -B "$build" -G Ninja -DDURUDO_WERROR=ON "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)"
