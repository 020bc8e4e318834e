# Shared by the project's scripts, which source it from the root of the checkout.

# What building both libraries and vantor-host needs on Debian 12.
build_packages=(
    g++ cmake ninja-build pkg-config xz-utils
    libexpat1-dev libpng-dev zlib1g-dev libcairo2-dev libx11-dev libsndfile1-dev fonts-liberation
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest
)

stage() { printf '\n== %s\n' "$*" >&2; }

fail() {
    printf 'error: %s\n' "$*" >&2
    exit 1
}

# Runs a command and shows its output only if it fails.
quietly() {
    local output
    output=$("$@" 2>&1) || {
        printf '%s\n' "$output" >&2
        fail "this failed: $*"
    }
}

# Installs those of the given Debian packages that are missing.
install_packages() {
    command -v dpkg-query >/dev/null || fail "this script is for Debian; docs/building.md has the steps by hand"
    local package missing=() as_root=()
    for package in "$@"; do
        [[ $(dpkg-query -W -f='${db:Status-Status} ' "$package" 2>/dev/null) =~ (^| )installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)); then
        command -v sudo >/dev/null || fail "sudo is missing; as root, install: ${missing[*]}"
        as_root=(sudo)
    fi
    stage "Installing ${missing[*]}"
    quietly "${as_root[@]}" apt-get update
    quietly "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}
