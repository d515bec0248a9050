#!/usr/bin/env bash
# The Debian package from start to end on this machine: CPack makes it from
# the build, twice the same to the byte; lintian finds nothing in it but
# what the package overrides; AppStream's composer lists the program with
# its icon from the package's files; apt-get installs it,
# the installed window passes the smoke test, the installed prepocet-batch
# converts with both methods (the national one with the installed grids),
# man finds the pages in English and Czech, and apt-get purge leaves
# nothing of it behind. Needs root (or sudo) for apt-get.
#
# It changes the machine only by installing and purging the package, and
# whatever apt-get brings in with it, which is purged too; it refuses to
# start where prepocet is installed already or the install would remove a
# package, and on any failure or interruption it purges what it installed.
# Usage: deb-package-test.sh BUILD_DIR (a build of the project, with tests).
# tools/test runs it after the suite.
set -euo pipefail

build=$(realpath "$1")
here=$(dirname "$(realpath "$0")")

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
# Waits for another apt-get or dpkg on the machine rather than failing.
apt_get() {
    as_root env DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=300 "$@"
}

fail() {
    echo "FAILED: $*" >&2
    exit 1
}

installed_status() {
    dpkg-query -W -f='${Status}' prepocet 2>/dev/null || true
}
is_installed() {
    local status
    status=$(installed_status)
    [ -n "$status" ] && [[ "$status" != *not-installed ]]
}

is_installed && fail "prepocet is installed already ($(installed_status)); remove it with" \
    "'apt-get purge prepocet' before this test"

# Folders readable by all: apt-get reads the package as its own user, and
# the smoke test's program runs with a home inside.
scratch=$(mktemp -d)
chmod 755 "$scratch"
extra=()
ours=false
cleanup() {
    if $ours; then
        echo "Purging what the test installed: prepocet ${extra[*]}" >&2
        apt_get purge -y prepocet "${extra[@]}" >"$scratch/cleanup.log" 2>&1 ||
            cat "$scratch/cleanup.log" >&2
    fi
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 130' INT
trap 'exit 143' TERM
trap 'exit 129' HUP

echo "-- Making the package"
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/package" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack failed: $(cat "$scratch/cpack.log")"
packages=("$scratch"/package/prepocet_*.deb)
[ ${#packages[@]} -eq 1 ] && [ -f "${packages[0]}" ] ||
    fail "cpack made no single prepocet_*.deb: $(ls "$scratch/package")"
deb=${packages[0]}
# Made again from the same build, it is the same file: nothing in it
# depends on when it was made.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/again" >"$scratch/cpack.log" 2>&1 ||
    fail "cpack failed the second time: $(cat "$scratch/cpack.log")"
cmp -s "$deb" "$scratch/again/$(basename "$deb")" ||
    fail "two packages made from one build differ: $(cmp "$deb" "$scratch/again/$(basename "$deb")")"
version=$(dpkg-deb -f "$deb" Version)
echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Installed-Size) KiB installed," \
    "depends on $(dpkg-deb -f "$deb" Depends)"

echo "-- lintian"
# No tag down to the informational and pedantic ones (among them those of a
# build without Debian's hardening flags) but the package's own overrides;
# run as root, lintian says so too.
if ! lintian --display-info --pedantic --fail-on error,warning,info,pedantic "$deb" \
    >"$scratch/lintian.log" 2>&1; then
    cat "$scratch/lintian.log" >&2
    fail "lintian found tags (the package's build wants -DPREPOCET_DEBIAN_BUILD_FLAGS=ON)"
fi
grep -v 'root privileges' "$scratch/lintian.log" || true

echo "-- The software centres' catalogue"
# What a distribution's composer makes of the package's files: the program
# with its icon, which it leaves out where it finds none.
mkdir "$scratch/unpacked"
dpkg-deb -x "$deb" "$scratch/unpacked"
appstreamcli compose --no-net --origin=prepocet --result-root="$scratch/catalogue" \
    "$scratch/unpacked" >"$scratch/compose.log" 2>&1 ||
    fail "appstreamcli compose failed: $(cat "$scratch/compose.log")"
zcat "$scratch/catalogue/usr/share/swcatalog/xml/prepocet.xml.gz" 2>/dev/null |
    grep -qF '<icon type="cached" width="64" height="64">cz.prepocet.Prepocet.png</icon>' ||
    fail "the composed catalogue does not list the program with its icon: $(cat "$scratch/compose.log")"

echo "-- Installing"
# What apt-get would do, before it does it: nothing removed, and whatever
# it would add besides the package noted for purging afterwards.
apt_get install -s "$deb" >"$scratch/simulation.log" 2>&1 ||
    fail "apt-get cannot install the package: $(cat "$scratch/simulation.log")"
if grep -q '^Remv ' "$scratch/simulation.log"; then
    fail "installing the package would remove: $(awk '$1 == "Remv" {print $2}' "$scratch/simulation.log")"
fi
mapfile -t extra < <(awk '$1 == "Inst" && $2 != "prepocet" {print $2}' "$scratch/simulation.log")
[ ${#extra[@]} -eq 0 ] || echo "apt-get adds: ${extra[*]}"
ours=true
apt_get install -y "$deb" >"$scratch/install.log" 2>&1 ||
    fail "apt-get install failed: $(cat "$scratch/install.log")"
[ "$(installed_status)" = "install ok installed" ] ||
    fail "after apt-get install, dpkg says: $(installed_status)"
[ "$(dpkg-query -W -f='${Version}' prepocet)" = "$version" ] ||
    fail "dpkg has prepocet $(dpkg-query -W -f='${Version}' prepocet), not $version"
dpkg -L prepocet >"$scratch/files.txt"
while read -r path; do
    [ -e "$path" ] || fail "dpkg lists $path, which is not there"
done <"$scratch/files.txt"
for file in /usr/bin/Prepocet /usr/bin/prepocet-batch /usr/share/applications/prepocet.desktop \
    /usr/share/icons/hicolor/{16x16,24x24,32x32,48x48,64x64,128x128,256x256}/apps/prepocet.png \
    /usr/share/icons/hicolor/scalable/apps/prepocet.svg \
    /usr/share/metainfo/cz.prepocet.Prepocet.metainfo.xml \
    /usr/share/prepocet/grids/cz_cuzk_table_-y-x_3_v1710.tif \
    /usr/share/prepocet/grids/cz_cuzk_CR-2005.tif /usr/share/prepocet/grids/README.md \
    /usr/share/doc/prepocet/copyright /usr/share/doc/prepocet/changelog.gz; do
    grep -qxF "$file" "$scratch/files.txt" || fail "the package has no $file"
done

# The licences: the program's MIT (Debian's Expat) for every file but the
# grids, which keep their CC BY 4.0; the software centres show the MIT.
awk '/^Files: \*$/ { files = 1 } files && /^License:/ { print; exit }' /usr/share/doc/prepocet/copyright |
    grep -qx "License: Expat" || fail "the copyright file does not put the program under Expat"
grep -qx "License: CC-BY-4.0" /usr/share/doc/prepocet/copyright ||
    fail "the copyright file does not give the grids' licence"
grep -qF "<project_license>MIT</project_license>" /usr/share/metainfo/cz.prepocet.Prepocet.metainfo.xml ||
    fail "the AppStream metadata does not give the MIT licence"

echo "-- The installed window"
bash "$here/program-smoke-test.sh" /usr/bin/Prepocet "$build/tests/screen-pixels" ||
    fail "the installed window failed its smoke test"

echo "-- The installed batch converter"
# From the root folder, so that the grids can only be the installed ones,
# found beside /usr/bin.
mkdir "$scratch/batch"
printf 'lat;lon;h\n50°5'"'"'0"N;14°25'"'"'0"E;300\n' >"$scratch/batch/points.csv"
forward=$(cd / && /usr/bin/prepocet-batch "$scratch/batch/points.csv" 2>"$scratch/batch/log") ||
    fail "the installed prepocet-batch failed: $(cat "$scratch/batch/log")"
[[ "$forward" == *";1043423.475;743197.584;"* ]] ||
    fail "the installed prepocet-batch converted the worked example to: $forward"
national=$(cd / && echo '50 14 100' | /usr/bin/prepocet-batch --method cuzk 2>"$scratch/batch/log") ||
    fail "the installed prepocet-batch --method cuzk failed: $(cat "$scratch/batch/log")"
[[ "$national" == *" 1048448.752 774041.354 54.368 "* ]] ||
    fail "the installed prepocet-batch --method cuzk converted to: $national"
# The first line names the program and its version; the grids follow.
[ "$(env -u LANGUAGE LC_ALL=C /usr/bin/prepocet-batch --version | head -n 1)" = "prepocet-batch $version" ] ||
    fail "the installed prepocet-batch says it is $(/usr/bin/prepocet-batch --version)"
# Its Czech texts are installed with it.
czech=$(env -u LC_ALL LANGUAGE=cs LC_MESSAGES=C.UTF-8 /usr/bin/prepocet-batch --version)
[[ "$czech" == *"Mřížky ČÚZK"* ]] || fail "the installed prepocet-batch speaks no Czech: $czech"
[[ "$(env -u LANGUAGE LC_ALL=C /usr/bin/prepocet-batch --version)" == *$'\nLicence: MIT;'* ]] ||
    fail "the installed prepocet-batch --version names no licence"

echo "-- The manual pages"
# Another copy (say under /usr/local) may come first: the package's must be
# among those man finds.
finds_page() {
    local language=$1 name=$2 expected=$3 found
    found=$(man -L "$language" -aw "$name" 2>/dev/null) || fail "man -L $language -w $name finds no page"
    grep -qxF "$expected" <<<"$found" ||
        fail "man -L $language -w $name finds $found, not $expected"
}
for name in prepocet-batch Prepocet; do
    finds_page C "$name" "/usr/share/man/man1/$name.1.gz"
    finds_page cs "$name" "/usr/share/man/cs/man1/$name.1.gz"
done

echo "-- Purging"
ours=false
apt_get purge -y prepocet "${extra[@]}" >"$scratch/purge.log" 2>&1 ||
    fail "apt-get purge failed: $(cat "$scratch/purge.log")"
is_installed && fail "after apt-get purge, dpkg says: $(installed_status)"
# Every file is gone; a folder may stay only while another package owns it
# or something else is in it.
while read -r path; do
    if [ -d "$path" ]; then
        if [ -z "$(ls -A "$path")" ] && ! dpkg-query -S "$path" >/dev/null 2>&1; then
            fail "the purge left the empty folder $path"
        fi
    elif [ -e "$path" ] || [ -L "$path" ]; then
        fail "the purge left $path"
    fi
done <"$scratch/files.txt"
leftovers=$(find /var/lib/dpkg/info -maxdepth 1 -name 'prepocet.*' -o -name 'prepocet:*')
[ -z "$leftovers" ] || fail "the purge left dpkg's records: $leftovers"
echo "Made, linted, installed, run and purged $(basename "$deb") without a trace."
