#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares a data folder on the
# first start and starts TUVRA. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

bin=build/release/src/app
ini=$(bash scripts/prepara-dados.sh "$bin/tuvra-cli")

export TUVRA_INI="$ini"
exec "$bin/tuvra" "$@"
