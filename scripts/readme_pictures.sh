#!/bin/sh
# Draws the README's pictures again with the built game: the menu (docs/menu.png) and a ride of
# level 1 under way (docs/ride.png), offscreen at 1280x720. Run from the repository root after
# a build (./build/kickstand-cli).
set -e
cli=${KS_CLI:-./build/kickstand-cli}
mkdir -p docs
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
"$cli" screenshot MainMenu --input scripts/menu_picture.json --frames 60 --out docs/menu.png
"$cli" screenshot MainMenu --input scripts/ride_picture.json --frames 2 --out docs/ride.png
