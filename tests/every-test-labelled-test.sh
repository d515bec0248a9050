#!/usr/bin/env bash
# Every test of the build has a CTest label (unit, program, display,
# windows; tests/CMakeLists.txt), so that a test added without one is not
# silently left out of ctest -L unit and the others. Usage:
#   every-test-labelled-test.sh CTEST BUILD_FOLDER
set -euo pipefail
ctest=$1
build=$2

# -LE . leaves out every test with a label: what remains has none.
unlabelled=$("$ctest" --test-dir "$build" -N -LE . | grep -E '^ *Test +#' || true)
if [ -n "$unlabelled" ]; then
    echo "These tests have no label (see tests/CMakeLists.txt):" >&2
    echo "$unlabelled" >&2
    exit 1
fi
# And the quick tests are there at all.
units=$("$ctest" --test-dir "$build" -N -L '^unit$' | grep -cE '^ *Test +#' || true)
if [ "$units" -lt 100 ]; then
    echo "only $units tests are labelled unit" >&2
    exit 1
fi
echo "every test labelled, $units of them unit"
