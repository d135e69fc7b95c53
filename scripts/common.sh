# Shared by the scripts of this folder: Debian packages, configure and build.
# shellcheck shell=bash

TESSALY_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages that building and running the programs need (scripts/run, scripts/package); the
# translation tools build the catalogues of translations/ into the editor.
TESSALY_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6printsupport6 qt6-tools-dev qt6-l10n-tools libqt6svg6 qt6-translations-l10n
    libudev-dev libxlsxwriter-dev libzip-dev libexpat1-dev libsodium-dev librsvg2-bin)

# What the tests, the benchmarks, the fuzz targets and the format check need besides (scripts/test,
# scripts/bench, scripts/fuzz): GoogleTest and Google Benchmark, clang with libFuzzer, clang-format,
# Python for the workbook check, the desktop entry, AppStream and manual page checkers, and the
# minisign program that signs the update tests' files, and poppler's tools and a known font for
# reading the printed PDFs back.
TESSALY_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev clang libclang-rt-14-dev clang-format python3
    desktop-file-utils appstream man-db minisign poppler-utils fonts-dejavu-core)

# Seconds to wait for another package manager (an unattended upgrade after boot, say) to finish.
TESSALY_LOCK_WAIT=300

# The process holding one of the package manager's locks, if any: apt and dpkg take them with fcntl,
# so /proc/locks lists them by inode.
tessaly_package_lock_holder() {
    local lock inode pid
    for lock in /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock /var/lib/apt/lists/lock; do
        inode=$(stat -c %i "$lock" 2>/dev/null) || continue
        pid=$(awk -v inode="$inode" '$2 != "->" && $4 == "WRITE" { split($6, id, ":"); if (id[3] == inode) { print $5; exit } }' \
            /proc/locks 2>/dev/null)
        if [ -n "$pid" ]; then
            echo "$pid"
            return 0
        fi
    done
    return 1
}

# Waits, saying so, until no other program holds the package manager's locks (at most TESSALY_LOCK_WAIT
# seconds; apt-get is also told to wait that long, for one that takes them in between).
tessaly_wait_for_package_manager() {
    local pid waited=0
    pid=$(tessaly_package_lock_holder) || return 0
    echo "Another program ($(cat "/proc/$pid/comm" 2>/dev/null || echo "process $pid")) is installing packages;" \
        "waiting up to $((TESSALY_LOCK_WAIT / 60)) minutes for it to finish..." >&2
    while pid=$(tessaly_package_lock_holder); do
        if [ $waited -ge $TESSALY_LOCK_WAIT ]; then
            echo "The package manager is still locked by process $pid after $((TESSALY_LOCK_WAIT / 60)) minutes;" \
                "try again when it has finished." >&2
            exit 1
        fi
        sleep 2
        waited=$((waited + 2))
    done
}

tessaly_apt_get() {
    tessaly_wait_for_package_manager
    DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=$TESSALY_LOCK_WAIT "$@"
}

# tessaly_install_packages PACKAGE... installs those that are missing when run as root (else prints
# the command to run and stops). A package that is unpacked but not configured (an installation that
# was interrupted) is not missing: dpkg finishes configuring it.
tessaly_install_packages() {
    local missing=() unconfigured=() pkg status
    for pkg in "$@"; do
        # "want ok state": installed is present whatever the wish (a held package too); unpacked,
        # half-configured and waiting for triggers only need configuring.
        status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null) || status="unknown ok not-installed"
        status=${status##* }
        case $status in
        installed) ;;
        unpacked | half-configured | triggers-awaited | triggers-pending) unconfigured+=("$pkg") ;;
        *) missing+=("$pkg") ;;
        esac
    done
    [ ${#missing[@]} -eq 0 ] && [ ${#unconfigured[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        local root=""
        command -v sudo >/dev/null && root="sudo "
        [ -z "$root" ] && echo "Run these commands as root (for example after su -):" >&2
        if [ ${#unconfigured[@]} -ne 0 ]; then
            echo "These Debian packages are installed but not configured (${unconfigured[*]}); finish them with:" >&2
            echo "  ${root}dpkg --configure -a" >&2
        fi
        if [ ${#missing[@]} -ne 0 ]; then
            echo "These Debian packages are missing; install them with:" >&2
            echo "  ${root}apt-get update && ${root}apt-get install -y ${missing[*]}" >&2
        fi
        exit 1
    fi
    local fix=()
    if [ ${#unconfigured[@]} -ne 0 ]; then
        echo "Configuring ${unconfigured[*]}" >&2
        tessaly_wait_for_package_manager
        # What dpkg cannot finish alone (a dependency that is missing too) apt-get's --fix-broken does.
        DEBIAN_FRONTEND=noninteractive dpkg --configure -a || fix=(--fix-broken)
    fi
    if [ ${#missing[@]} -ne 0 ] || [ ${#fix[@]} -ne 0 ]; then
        [ ${#missing[@]} -ne 0 ] && echo "Installing ${missing[*]}" >&2
        tessaly_apt_get update -q && tessaly_apt_get install -y -q "${fix[@]}" "${missing[@]}"
    fi
}

# tessaly_build BUILD_DIR [cmake options...]
tessaly_build() {
    local dir=$1
    shift
    cmake -S "$TESSALY_ROOT" -B "$dir" -G Ninja "$@" && cmake --build "$dir" --parallel "$(nproc)"
}
