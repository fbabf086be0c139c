# Shared by run.sh, test.sh and .ci/run: installs what the build needs, then builds.
QB_PACKAGES=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-svg-dev qt6-tools-dev qt6-tools-dev-tools libqt6help6
    libsqlite3-dev zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev
    qt6-translations-l10n libxml2-utils fonts-liberation poppler-utils
    clang libclang-rt-14-dev
    cups-daemon cups-client printer-driver-cups-pdf
)

qb_install_packages() {
    local missing=()
    for p in "${QB_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        local sudo=""
        [ "$(id -u)" -ne 0 ] && sudo="sudo"
        $sudo apt-get update -qq
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
    fi
}

qb_build() {
    local preset="$1"
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$(nproc)"
}
