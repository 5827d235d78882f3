#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need (as root, or through sudo),
# then configures and builds. Sourced by ./run and ./test; safe to run again.
set -euo pipefail

QUOVIX_PACKAGES=(
  build-essential cmake libgtest-dev
  qt6-base-dev libgl-dev fonts-wqy-microhei xvfb xauth
  clang libclang-rt-14-dev
  cavepacker-data
)

quovix_install_packages() {
  local missing=()
  for pkg in "${QUOVIX_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# quovix_build DIR [cmake options...]
quovix_build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j "$(nproc)"
}
