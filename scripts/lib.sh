# Shared by scripts/run and scripts/test: install what is missing, then configure and build into build/.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
PACKAGES=(cmake ninja-build g++ qt6-base-dev qt6-translations-l10n libgl-dev libgtest-dev libgmock-dev
          libbenchmark-dev fonts-noto-cjk fonts-arphic-uming adwaita-icon-theme xvfb xauth imagemagick
          poppler-utils ccache x11-utils python3 libxtst6 xdotool
          qt6-svg-dev librsvg2-bin desktop-file-utils appstream hicolor-icon-theme groff-base
          dpkg-dev file util-linux libreoffice-writer-nogui liberfa-dev libhowardhinnant-date-dev
          tzdata libqt6sql6-sqlite nlohmann-json3-dev
          libgeonames-dev libopencc-dev)

install_missing() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# build_all [cmake option...]: configure with the given options, then build everything.
build_all() {
  cmake -S "$ROOT" -B "$ROOT/build" -G Ninja "$@"
  cmake --build "$ROOT/build" --parallel "$(nproc)"
}

# The test suite with AddressSanitizer and UndefinedBehaviorSanitizer, optimised a little so the
# suite runs in reasonable time; the benchmarks are not built.
build_sanitized() {
  cmake -S "$ROOT" -B "$ROOT/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g" -DTESS_SANITIZE=ON -DTESS_BENCHMARKS=OFF
  cmake --build "$ROOT/build-sanitize" --parallel "$(nproc)"
}
