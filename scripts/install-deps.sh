#!/usr/bin/env bash
# Installs the Debian packages the build needs. Safe to run again: it calls apt-get only
# when a package is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  zlib1g-dev libdeflate-dev nlohmann-json3-dev libssl-dev
  libasio-dev libcurl4-openssl-dev
  libpng-dev libjpeg62-turbo-dev
  libbullet-dev
  clang libclang-rt-14-dev
  libsdl2-dev libegl-dev libgles-dev libfreetype-dev fonts-nanum libegl-mesa0 libgl1-mesa-dri
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi

echo "install-deps: installing ${missing[*]}"
"${sudo_cmd[@]}" apt-get update -q
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
