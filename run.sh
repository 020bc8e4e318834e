#!/usr/bin/env bash
# Builds Vantor for Windows and Linux, then runs vantor-host with the given arguments, or its demonstration.
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)

(
    cd "$root"
    source tools/common.sh
    install_packages "${build_packages[@]}"
    tools/windows-deps.sh
    for preset in linux windows; do
        stage "Building for $preset"
        # A tree that test.sh has configured keeps its tests.
        [[ -e build/$preset/build.ninja ]] || quietly cmake --preset "$preset" -DVANTOR_BUILD_TESTS=OFF
        quietly cmake --build --preset "$preset" --target Vantor vantor-host
    done
    printf '\nThe plug-in for Windows: %s\nThe same for Linux:      %s\n\n' \
        "$root/build/windows/Vantor.dll" "$root/build/linux/Vantor.so" >&2
)

# From the caller's folder, so that file names mean what the caller thinks.
exec "$root/build/linux/vantor-host" "${@:-demo}"
