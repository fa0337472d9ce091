#!/usr/bin/env bash
# Every C++ source of the tree compiled, syntax only, against SFML 3.0.2's
# headers (Ubuntu 26.04's SFML): code built and tested against 3.1 can still
# use something that 3.0 lacks. Warnings count as failures, as in the build.
# Usage: sfml3-check.sh [HEADERS_DIR]   (default: ../shared/sfml-3.0.2/include
# beside the source tree, then /work/shared/sfml-3.0.2/include)
set -eu
cd "$(dirname "$0")/.."
headers=${1:-}
if [ -z "$headers" ]; then
  for candidate in ../shared/sfml-3.0.2/include /work/shared/sfml-3.0.2/include; do
    [ -f "$candidate/SFML/Config.hpp" ] && { headers=$candidate; break; }
  done
fi
[ -n "$headers" ] && [ -f "$headers/SFML/Config.hpp" ] \
  || { echo "sfml3-check: SFML 3.0.2's headers are not there (give their include folder)" >&2; exit 1; }
grep -Eq '#define SFML_VERSION_MAJOR +3$' "$headers/SFML/Config.hpp" && grep -Eq '#define SFML_VERSION_MINOR +0$' "$headers/SFML/Config.hpp" \
  || { echo "sfml3-check: $headers is not SFML 3.0" >&2; exit 1; }
headers=$(realpath "$headers")
export headers
check() {
  out=$(g++ -std=c++17 -Wall -Wextra -Werror -fsyntax-only -isystem "$headers" -I. -Itests -Icontent -Ifuzz \
    $(pkg-config --cflags freetype2) \
    -DHOLLOW_VERSION='"0"' -DHOLLOW_GAME_DIR='"."' -DHOLLOW_SOURCE_DIR='"."' -DHOLLOW_BUILD_DIR='"."' \
    -DHOLLOW_TOOLS_DIR='"."' -DHOLLOW_CONTENT_DIR='"."' "$1" 2>&1) || { echo "$out"; echo "sfml3-check: $1 FAILED"; return 1; }
}
export -f check
# The seam's SFML 2 file is SFML 2's alone (the host's build compiles it); its
# SFML 3 file is the one this check must not miss.
seam2='^(\./)?base/sfml_compat_sfml2\.cpp$'
mapfile -t sources < <({ git ls-files '*.cpp' 2>/dev/null || find . -name '*.cpp' -not -path './build*'; } | grep -Ev "$seam2")
printf '%s\n' "${sources[@]}" | grep -Eq '^(\./)?base/sfml_compat_sfml3\.cpp$' \
  || { echo "sfml3-check: base/sfml_compat_sfml3.cpp is not among the sources" >&2; exit 1; }
echo "sfml3-check: ${#sources[@]} sources against $headers"
printf '%s\n' "${sources[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} bash -c 'check "$@"' _ {}
echo "sfml3-check: every source compiles against SFML 3.0.2's headers"
