# Shared by run.sh and test.sh: install what is missing, then configure and build once.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD="$ROOT/build"
BUILD_SANITIZE="$ROOT/build-sanitize"

install_packages() {
  local missing=()
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
  done < "$ROOT/scripts/packages.txt"
  [[ ${#missing[@]} -eq 0 ]] && return 0
  echo "Installing Debian packages: ${missing[*]}"
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# With arguments, only those targets (run.sh builds the game alone); without, everything.
build_game() {
  if [[ ! -f "$BUILD/build.ninja" ]]; then
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release
  fi
  if [[ $# -gt 0 ]]; then
    cmake --build "$BUILD" --target "$@"
  else
    cmake --build "$BUILD"
  fi
}

# The tests and the game with AddressSanitizer and UndefinedBehaviorSanitizer; no benchmarks.
# Warnings are the normal build's job: GCC's flow warnings misfire on instrumented code.
build_sanitized() {
  if [[ ! -f "$BUILD_SANITIZE/build.ninja" ]]; then
    cmake -S "$ROOT" -B "$BUILD_SANITIZE" -G Ninja -DCMAKE_BUILD_TYPE=Release \
      -DBILLSTACK_SANITIZE=ON -DBILLSTACK_BENCH=OFF -DBILLSTACK_WERROR=OFF
  fi
  cmake --build "$BUILD_SANITIZE"
}

# The money tests run once under a German locale to prove formatting stays invariant.
ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  local sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo localedef -i de_DE -f UTF-8 de_DE.UTF-8 || echo "Could not create the de_DE.UTF-8 locale; the locale test will be skipped."
}
