#!/usr/bin/env bash
# Turns an XPM picture ($1) into a Windows icon file ($2) with netpbm,
# keeping its transparent pixels transparent.
set -euo pipefail
xpm=$1
ico=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# xpmtoppm reads "static char", not the "static const char" a C++ source
# needs.
sed 's/static const char/static char/' "$xpm" | xpmtoppm --alphaout="$work/alpha.pbm" >"$work/colour.ppm"
pamdepth 255 "$work/colour.ppm" >"$work/colour255.ppm" 2>/dev/null
pamdepth 255 "$work/alpha.pbm" >"$work/alpha255.pgm" 2>/dev/null
pamstack -tupletype=RGB_ALPHA "$work/colour255.ppm" "$work/alpha255.pgm" 2>/dev/null |
    pamtowinicon 2>/dev/null >"$ico"
