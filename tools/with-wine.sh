#!/usr/bin/env bash
# Runs a command with the project's own Wine prefix, on a display without a window manager:
#
#     xvfb-run -s "-screen 0 1280x1024x24" tools/with-wine.sh wine build/windows/vantor-host.exe info
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
export WINEPREFIX=$root/build/wine WINEDLLOVERRIDES="mscoree,mshtml=" WINEDEBUG=-all
log=$root/build/wine.log

# One server for the whole command, instead of one for each program. Its helpers must not inherit our output.
mkdir -p "$WINEPREFIX"
wineserver --persistent >"$log" 2>&1 || true
trap 'wineserver --kill || true; wineserver --wait' EXIT

# Wine would wait for a window manager at every window, and would never get the keyboard.
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >>"$log" 2>&1 || {
    cat "$log" >&2
    echo "error: Wine does not start" >&2
    exit 1
}
"$@"
