#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test: once with
# warnings as errors, once more in the users' own time zone
# (America/Sao_Paulo), and once under AddressSanitizer and
# UndefinedBehaviorSanitizer. Between the two builds the fuzz targets run
# for a bounded number of inputs each (scripts/fuzz.sh). The short version
# of the kill harness (tests/falhas) is one of the CTest tests.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

jobs=$(nproc)
status=0
for preset in ci asan; do
    echo "=== $preset ==="
    cmake --preset "$preset" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs" || status=1
    if [ "$preset" = ci ]; then
        # Brazil moved its clocks forward at midnight: dates that meet
        # midnight must never go through the local time zone.
        echo "=== ci, TZ=America/Sao_Paulo ==="
        TZ=America/Sao_Paulo ctest --preset ci -j "$jobs" || status=1
        echo "=== fuzz ==="
        bash scripts/fuzz.sh || status=1
    fi
done
exit $status
