#!/usr/bin/env bash
# Cross-builds expat, libpng and GoogleTest, which Debian does not package for MinGW-w64, into build/windows-deps.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/common.sh

work=$PWD/build/windows-deps
[[ -e $work/done ]] && exit 0
stage "Cross-building expat, libpng and GoogleTest"
rm -rf "$work"
mkdir -p "$work"/apt/{sources,lists/partial,cache}

# The upstream archives are Debian's source packages. Apt gets a source list of its own for them, derived from the
# system's, so that the system's configuration stays as it is.
shopt -s nullglob
for list in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [[ -e $list ]] && sed -n 's/^deb[[:space:]]/deb-src /p' "$list"
done >"$work/apt/sources.list"
for list in /etc/apt/sources.list.d/*.sources; do
    sed 's/^Types:.*/Types: deb-src/' "$list" >"$work/apt/sources/${list##*/}"
done
apt=(apt-get -o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/sources"
    -o "Dir::State::Lists=$work/apt/lists" -o "Dir::Cache=$work/apt/cache")
# A third-party repository without sources must not stop us; if Debian's own are missing, the download says so.
"${apt[@]}" update >"$work/apt/update.log" 2>&1 || cat "$work/apt/update.log" >&2
(cd "$work" && quietly "${apt[@]}" source --download-only --tar-only expat libpng1.6)

# unpack <source package>: prints the folder that holds its CMakeLists.txt.
unpack() {
    local archive
    mkdir "$work/$1"
    for archive in "$work/$1"_*.orig.tar.{gz,xz,bz2}; do
        tar -xf "$archive" -C "$work/$1" --strip-components=1
    done
    if [[ -e $work/$1/CMakeLists.txt ]]; then echo "$work/$1"; else echo "$work/$1/$1"; fi
}

# cross_build <name> <source folder> <CMake options>
cross_build() {
    quietly cmake -G Ninja -S "$2" -B "$work/build-$1" --toolchain "$PWD/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$work/prefix" "${@:3}"
    quietly cmake --build "$work/build-$1" --target install
}

cross_build expat "$(unpack expat)" -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_{TOOLS,EXAMPLES,TESTS,DOCS}=OFF
cross_build png "$(unpack libpng1.6)" -DPNG_SHARED=OFF -DPNG_EXECUTABLES=OFF -DPNG_TESTS=OFF
cross_build googletest /usr/src/googletest -DBUILD_GMOCK=OFF
touch "$work/done"
