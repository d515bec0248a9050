#!/usr/bin/env bash
# tools/run installs only what building and running the window needs: its
# set-up group holds none of the test command's tools (Wine, mingw-w64,
# NSIS, lintian, clang, help2man, lowdown, GoogleTest, PROJ), each group
# holds the one before it, and tools/run sets up the window's group and
# configures a build that needs no more. Usage:
#   setup-groups-test.sh SOURCE_FOLDER
set -euo pipefail
cd "$1"

fail() {
    echo "$*" >&2
    exit 1
}

window=$(bash tools/setup --list window)
build=$(bash tools/setup --list build)
all=$(bash tools/setup --list all)
[ "$(bash tools/setup --list)" = "$all" ] || fail "tools/setup without a group is not all"

for tool in wine mingw nsis lintian clang help2man lowdown gtest proj benchmark xvfb; do
    if grep -i -- "$tool" <<<"$window" >/dev/null; then
        fail "the window's set-up group holds $(grep -i -- "$tool" <<<"$window" | tr '\n' ' ')"
    fi
done
for package in qt6-base-dev cmake ninja-build libtiff-dev gettext; do
    grep -qx -- "$package" <<<"$window" || fail "the window's set-up group lacks $package"
done
for package in libgtest-dev libproj-dev help2man lowdown; do
    grep -qx -- "$package" <<<"$build" || fail "the build's set-up group lacks $package"
done
for package in $window; do
    grep -qx -- "$package" <<<"$build" || fail "$package is in the window's group, not the build's"
done
for package in $build; do
    grep -qx -- "$package" <<<"$all" || fail "$package is in the build's group, not in all"
done
[ -z "$(sort <<<"$all" | uniq -d)" ] || fail "packages listed twice: $(sort <<<"$all" | uniq -d)"

# tools/run: the window's group, and a configure step without the parts
# whose tools are outside it.
grep -qE '^bash tools/setup window$' tools/run || fail "tools/run does not set up the window's group"
if grep -E 'tools/setup( (all|build))?$' tools/run | grep -v 'setup window' >/dev/null; then
    fail "tools/run sets up more than the window's group"
fi
configure=$(sed -n '/^cmake -S/,/[^\\]$/p' tools/run)
for option in -DPREPOCET_BUILD_TESTS=OFF -DPREPOCET_BUILD_BENCH=OFF -DPREPOCET_BUILD_PACKAGING=OFF; do
    grep -q -- "$option" <<<"$configure" || fail "tools/run configures without $option"
done
grep -q -- '-B build/run ' <<<"$configure" || fail "tools/run does not build in build/run"
grep -qE '^ *bash tools/setup build$' tools/test || fail "tools/test --quick does not set up the build's group"
grep -qE '^bash tools/setup all$' tools/test || fail "tools/test does not set up everything"
echo "the set-up groups are as tools/run and tools/test need them"
