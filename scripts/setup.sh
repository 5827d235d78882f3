#!/usr/bin/env bash
# Installs the Debian packages (as root, or through sudo), then configures and builds.
# Sourced by ./run and ./test; safe to run again.
set -euo pipefail

# What building and running the window and the batch solver need.
QUOVIX_RUN_PACKAGES=(
  build-essential cmake
  qt6-base-dev libgl-dev fonts-wqy-microhei qt6-translations-l10n
  libsqlite3-dev
)
# What the tests, the sanitizer build, the benchmark and the fuzz targets need besides.
QUOVIX_TEST_PACKAGES=(
  libgtest-dev xvfb xauth
  clang libclang-rt-14-dev
  cavepacker-data
)

# quovix_install_packages PACKAGE...: installs those that are missing.
quovix_install_packages() {
  local missing=()
  for pkg in "$@"; do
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

# quovix_configure DIR [cmake options...]
quovix_configure() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
}

# quovix_build DIR [TARGET...]: builds the targets named, or everything.
quovix_build() {
  local dir=$1; shift
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@")
  cmake --build "$dir" -j "$(nproc)" "${targets[@]}"
}
