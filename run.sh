#!/usr/bin/env bash
# Install what is missing, build in release mode and start the game. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
source "$root/scripts/setup.sh"
ks_install_packages
ks_build "$root" -DKS_BUILD_TESTS=OFF -DKS_BUILD_BENCH=OFF
exec "$root/build/kickstand" "$@"
