#!/usr/bin/env bash
# Sets up a Debian 12 machine for Gorvane, builds it, and runs the program or the tests.
#   ./gorvane.sh run    install what is missing, build, start the desktop program
#   ./gorvane.sh test   install what is missing, build, run every test through CTest
#   ./gorvane.sh build  install what is missing and build
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
build="${GORVANE_BUILD_DIR:-$here/build}"
jobs="$(nproc 2>/dev/null || echo 2)"

packages=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-svg-dev libqt6svg6 qt6-image-formats-plugins
    qt6-webengine-dev qt6-multimedia-dev qt6-translations-l10n
    gstreamer1.0-plugins-good gstreamer1.0-plugins-bad gstreamer1.0-libav gstreamer1.0-tools
    libzip-dev zlib1g-dev libcurl4-openssl-dev
    breeze-icon-theme fonts-dejavu-core
    libgtest-dev libbenchmark-dev time
    xvfb xauth x11-utils unrtf libxcb1-dev poppler-utils libreoffice-writer-nogui
    zip unzip p7zip-full python3
)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_all() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$build" -j "$jobs"
}

case "${1:-}" in
    run)
        install_missing
        build_all
        exec "$build/bin/gorvane"
        ;;
    test)
        install_missing
        build_all
        export QTWEBENGINE_DISABLE_SANDBOX=1
        xvfb-run -a -s "-screen 0 1600x1200x24" \
            ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300
        ;;
    build)
        install_missing
        build_all
        ;;
    *)
        echo "usage: $0 run|test|build" >&2
        exit 2
        ;;
esac
