#!/usr/bin/env bash
# Installs what is missing, builds the program, prepares a data folder on the
# first start and starts TUVRA. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"

bin=build/release/src/app
config_dir="${XDG_CONFIG_HOME:-$HOME/.config}/tuvra"
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/tuvra"
ini="${TUVRA_INI:-$config_dir/TUVRA.ini}"

if [ ! -f "$ini" ]; then
    echo "Primeira execução: criando a pasta de dados em $data_dir"
    mkdir -p "$(dirname "$ini")"
    "$bin/tuvra-cli" init --dir "$data_dir" --ini "$ini"
fi

export TUVRA_INI="$ini"
exec "$bin/tuvra" "$@"
