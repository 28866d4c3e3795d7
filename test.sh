#!/usr/bin/env bash
# Install what is missing, build everything in release mode and run the whole test suite.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
ks_install_packages
ks_build "$root" -DKS_BUILD_TESTS=ON -DKS_BUILD_BENCH=ON
cd "$root/build"
# Pictures are drawn offscreen; nothing in the suite needs a display or a sound card.
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
ctest --output-on-failure -j "$(nproc 2>/dev/null || echo 2)" "$@"
