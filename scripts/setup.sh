#!/usr/bin/env bash
# Shared set-up for run.sh and test.sh: install the Debian packages the build needs (when root),
# then configure and build in release mode into build/. Sourced, not run.
KS_PACKAGES=(g++ cmake ninja-build pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libepoxy-dev libstb-dev libegl-dev libgl-dev libegl-mesa0 libglx-mesa0
  libgl1-mesa-dri libbullet-dev libsqlite3-dev nlohmann-json3-dev fonts-dejavu-core
  mold xvfb xauth xdg-utils python3)

ks_missing_packages() {
  local missing=()
  for p in "${KS_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  echo "${missing[@]}"
}

ks_install_packages() {
  local missing
  missing=$(ks_missing_packages)
  [ -z "$missing" ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing $missing"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends $missing >/dev/null || {
      echo "setup: apt-get failed" >&2; return 1; }
  else
    echo "setup: missing Debian packages; run this once, then try again:" >&2
    echo "  sudo apt-get install -y --no-install-recommends $missing" >&2
    return 1
  fi
}

ks_build() {
  local root="$1"; shift
  local jobs
  jobs=$(nproc 2>/dev/null || echo 2)
  local gen=()
  [ -f "$root/build/CMakeCache.txt" ] || gen=(-G Ninja)
  cmake -S "$root" -B "$root/build" "${gen[@]}" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null || return 1
  cmake --build "$root/build" -j "$jobs"
}
