#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
source "$(dirname "$0")/scripts/common.sh"
install_packages
ensure_test_locale
build_game
cd "$BUILD"
ctest --output-on-failure -j"$(nproc)" "$@"
