#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest.
# --sanitize: the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/; any finding fails its test. Other arguments go to ctest.
source "$(dirname "$0")/scripts/common.sh"
install_packages
ensure_test_locale
args=()
sanitize=0
for arg in "$@"; do
  if [[ "$arg" == "--sanitize" ]]; then sanitize=1; else args+=("$arg"); fi
done
if [[ $sanitize -eq 1 ]]; then
  build_sanitized
  cd "$BUILD_SANITIZE"
  # Leak checking stays off: the graphics and sound drivers SDL loads and unloads again leave
  # leaks that LeakSanitizer can no longer tell apart from ours.
  export ASAN_OPTIONS="detect_leaks=0:halt_on_error=1"
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  ctest --output-on-failure -j"$(nproc)" "${args[@]}"
else
  build_game
  cd "$BUILD"
  ctest --output-on-failure -j"$(nproc)" "${args[@]}"
fi
