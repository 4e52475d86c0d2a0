#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# setup.sh run  : install what the build needs, build, start the program
# setup.sh test : install what the build needs, build, run every test
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build qt6-base-dev qt6-base-dev-tools qt6-base-private-dev libqt6sql6-sqlite libgl-dev
          libsodium-dev pkgconf libxcb1-dev libxcb-xtest0-dev fonts-wqy-zenhei fontconfig xvfb xauth sqlite3
          libsqlite3-dev qt6-translations-l10n openbox libxcb-shape0-dev)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build --parallel

case "${1:-run}" in
    run)
        if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
            echo "No display: starting under a virtual X server." >&2
            exec xvfb-run -a build/bin/kestaro
        fi
        exec build/bin/kestaro
        ;;
    test)
        cd build && ctest --output-on-failure --parallel "$(nproc)"
        ;;
    *)
        echo "usage: $0 run|test" >&2
        exit 2
        ;;
esac
