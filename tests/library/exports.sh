#!/usr/bin/env bash
# The library exports its two entries and nothing else, and the DLL imports only Windows' own libraries.
set -euo pipefail
objdump=$1 library=$2

if [[ $library == *.dll ]]; then
    headers=$("$objdump" -p "$library")
    exports=$(sed -n '/Name Pointer\] Table/,/^$/s/.*[0-9]\] //p' <<<"$headers")
    imports=$(sed -n 's/.*DLL Name: //p' <<<"$headers")
    if grep -viE '^(comctl32|gdi32|gdiplus|kernel32|msvcrt|user32)\.dll$' <<<"$imports"; then
        echo "these imports are not part of Windows" >&2
        exit 1
    fi
else
    exports=$("$objdump" -T "$library" | awk '/^0000/ && !/\*UND\*/ { print $NF }')
fi
diff <(sort <<<"$exports") <(printf 'MAIN\nVSTPluginMain\n')
