# Shared by scripts/run and scripts/test: Debian packages, configure and build.
# shellcheck shell=bash

TESSALY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages the project builds and tests with.
TESSALY_PACKAGES=(cmake ninja-build g++ libgtest-dev libgmock-dev libbenchmark-dev qt6-base-dev libudev-dev
    qt6-translations-l10n libxlsxwriter-dev libzip-dev libexpat1-dev clang libclang-rt-14-dev python3
    clang-format desktop-file-utils appstream man-db librsvg2-bin pkg-config libqt6svg6 libsodium-dev)

tessaly_install_packages() {
    local missing=() pkg
    for pkg in "${TESSALY_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "These Debian packages are missing; install them with:" >&2
        echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    echo "Installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q && apt-get install -y -q "${missing[@]}"
}

# tessaly_build BUILD_DIR [cmake options...]
tessaly_build() {
    local dir=$1
    shift
    cmake -S "$TESSALY_ROOT" -B "$dir" -G Ninja "$@" && cmake --build "$dir" --parallel "$(nproc)"
}
