#!/usr/bin/env bash
# Runs the read-only file test ($1, a Windows program) under Wine as an
# ordinary user: Wine lets root open a read-only file for writing. As root
# it runs as "nobody", with a Wine prefix of its own that nobody owns (Wine
# refuses a prefix owned by someone else) and a copy of the program that
# nobody can reach.
set -euo pipefail
program=$1
source "$(dirname "$0")/../tools/lib/wine.bash"

if [ "$(id -u)" -ne 0 ]; then
    exec "$kWine64" "$program"
fi

user=nobody
scratch=$(mktemp -d)
chmod 755 "$scratch"
cleanup() {
    runuser -u "$user" -- env WINEPREFIX="$scratch/prefix" wineserver -k 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT
cp "$program" "$scratch/"
chown -R "$user" "$scratch"
as_user() {
    runuser -u "$user" -- env HOME="$scratch" WINEPREFIX="$scratch/prefix" WINEARCH=win64 \
        WINEDEBUG="$WINEDEBUG" WINEDLLOVERRIDES="$WINEDLLOVERRIDES" "$@"
}
as_user wineboot --init >"$scratch/wineboot.log" 2>&1
as_user "$kWine64" "$scratch/$(basename "$program")"
