#!/usr/bin/env bash
# Installs the Debian packages the project builds and runs with. Idempotent; run as root.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config python3 clang libclang-rt-14-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libcairo2-dev librsvg2-dev libpng-dev libfreetype-dev libsecret-1-dev libcups2-dev
  libpugixml-dev libcurl4-openssl-dev zlib1g-dev libsqlite3-dev libsodium-dev
  libturbojpeg0-dev libjpeg62-turbo-dev libcpp-httplib-dev libsystemd-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-wqy-microhei espeak-ng lame
  xvfb xauth
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "install-deps: missing packages (${missing[*]}); run this script as root" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
