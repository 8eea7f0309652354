#!/usr/bin/env bash
# Installs what is missing, builds the release game and opens its window.
source "$(dirname "$0")/scripts/common.sh"
install_packages
build_game billstack
if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && "$*" != *--headless* && "$*" != *--screenshot* ]]; then
  echo "No display found: open the window in a virtual display with 'xvfb-run -s \"-screen 0 1080x2340x24\" ./run.sh' (Debian package xvfb), run headless with 'build/billstack --headless --script FILE' or save a picture with 'build/billstack --screenshot out.png --after 1'."
  exit 0
fi
exec "$BUILD/billstack" "$@"
