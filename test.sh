#!/usr/bin/env bash
# Checks formatting, builds everything and runs the tests: natively, under the sanitizers and under Wine.
set -euo pipefail
cd "$(dirname "$0")"
source tools/common.sh

install_packages "${build_packages[@]}" \
    libgtest-dev libbenchmark-dev clang-format clang-tidy locales wine wine64 fonts-wine xvfb xauth xdotool
tools/windows-deps.sh

# The tests move the pointer and type, so they get a display of their own.
on_own_display() { xvfb-run --auto-servernum --server-args="-screen 0 1280x1024x24 -noreset" "$@"; }

stage "Checking the formatting"
find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print0 | xargs -0 clang-format --dry-run --Werror ||
    fail "clang-format -i mends the files above"

for preset in linux asan tsan windows; do
    stage "Building: $preset"
    quietly cmake --preset "$preset" -DVANTOR_BUILD_TESTS=ON
    quietly cmake --build --preset "$preset"
done

stage "Looking for bugs with clang-tidy"
find controls dsp editor platform plugin resources store tools uidesc -name '*.cpp' -not -path '*/win32/*' -print0 |
    xargs -0 -n 4 -P "$(nproc)" clang-tidy --quiet -p build/linux 2>&1 | sed '/warnings generated\.$/d' ||
    fail "clang-tidy found the above"

for preset in linux asan tsan; do
    stage "Testing: $preset"
    on_own_display ctest --preset "$preset" --parallel 4 || fail "tests failed: $preset"
done

stage "Testing: windows, under Wine"
on_own_display tools/with-wine.sh ctest --preset windows || fail "tests failed: windows"

stage "Running the benchmarks once; their figures decide nothing here"
build/linux/vantor-bench --benchmark_min_time=0.1 2>/dev/null | sed -n '/^$/,$p' || fail "the benchmarks failed"

stage "All passed"
