#!/usr/bin/env bash
# Builds the fuzz targets (the `fuzz` preset: clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer) and runs each for a bounded number of inputs,
# starting from its corpus in fuzz/corpus/ (and the shared Access files, when
# present, for the Access reader). New inputs go to a scratch folder, so the
# tree stays as it is. FUZZ_RUNS and FUZZ_SEGUNDOS change the bounds of each
# target; arguments name the targets to run (default: all).
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${FUZZ_RUNS:-20000}
segundos=${FUZZ_SEGUNDOS:-40}
alvos=("$@")
if [ ${#alvos[@]} -eq 0 ]; then
    alvos=(identificadores ini imp campos mdb backup)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

# The targets write their input to a file; memory-backed when there is such a
# folder, so a write that syncs to the disk does not set the pace.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
    export TMPDIR=/dev/shm
fi
rascunho=$(mktemp -d)
trap 'rm -rf "$rascunho"' EXIT
jet=../shared/fixtures/jet
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
passaram=0
falharam=0
for alvo in "${alvos[@]}"; do
    corpus=(fuzz/corpus/"$alvo")
    limite=()
    if [ "$alvo" = mdb ]; then
        # The catalog lies in the first pages: whole files make each run slow
        # and find no more.
        limite=(-max_len=65536)
        if [ -d "$jet" ]; then
            corpus+=("$jet")
        fi
    fi
    mkdir -p "$rascunho/$alvo"
    inicio=$(date +%s)
    if build/fuzz/fuzz/fuzz_"$alvo" -runs="$runs" -max_total_time="$segundos" -timeout=30 "${limite[@]}" \
        -artifact_prefix="$rascunho/$alvo-" "$rascunho/$alvo" "${corpus[@]}" >"$rascunho/$alvo.log" 2>&1; then
        passaram=$((passaram + 1))
        feitas=$(grep -o 'Done [0-9]* runs' "$rascunho/$alvo.log" | tail -1 || true)
        echo "fuzz_$alvo: ok (${feitas:-parado pelo tempo} em $(($(date +%s) - inicio)) s)"
    else
        falharam=$((falharam + 1))
        echo "fuzz_$alvo: ACHADO"
        tail -60 "$rascunho/$alvo.log"
        for achado in "$rascunho/$alvo"-*; do
            [ -f "$achado" ] || continue
            echo "entrada ($achado), em base64; guarde-a em fuzz/corpus/$alvo/ com a correção:"
            base64 -w 100 "$achado" | head -40
        done
    fi
done
echo "fuzz: $passaram passed, $falharam failed"
[ "$falharam" -eq 0 ]
