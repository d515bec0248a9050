#!/usr/bin/env bash
# Copies a UTF-8 text file as Windows' own tools read it: a byte-order mark
# first, by which Notepad and the installer's licence page know UTF-8, and
# CR LF line ends.
# Usage: windows-text.sh INPUT OUTPUT
set -euo pipefail
{
    printf '\357\273\277'
    sed 's/\r*$/\r/' "$1"
} >"$2.new"
mv "$2.new" "$2"
