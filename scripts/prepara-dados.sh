#!/usr/bin/env bash
# Makes sure TUVRA.ini names a data folder, then prints the INI's path.
#   prepara-dados.sh TUVRA-CLI
# With TUVRA_INI set, that file; else TUVRA.ini (its name in any case) in
# $XDG_CONFIG_HOME/tuvra. A missing INI beside an existing data folder
# ($XDG_DATA_HOME/tuvra) is written pointing at it: the databases there are
# the user's and are never replaced. Otherwise a new data folder is made.
set -euo pipefail
cli="$1"

config_dir="${XDG_CONFIG_HOME:-$HOME/.config}/tuvra"
data_dir="${XDG_DATA_HOME:-$HOME/.local/share}/tuvra"
if [ -n "${TUVRA_INI:-}" ]; then
    ini="$TUVRA_INI"
else
    ini="$config_dir/TUVRA.ini"
    if [ ! -f "$ini" ] && [ -d "$config_dir" ]; then
        found=$(find "$config_dir" -maxdepth 1 -type f -iname TUVRA.ini -print -quit)
        [ -n "$found" ] && ini="$found"
    fi
fi

if [ ! -f "$ini" ]; then
    mkdir -p "$(dirname "$ini")"
    if [ -e "$data_dir/isrc_db.mdb" ] || [ -e "$data_dir/isrc_db_lookup.mdb" ]; then
        echo "TUVRA.ini ausente: usando a pasta de dados existente em $data_dir" >&2
        printf '[DATABASEDIR]\nDATABASE=%s/\n' "$data_dir" >"$ini"
    else
        echo "Primeira execução: criando a pasta de dados em $data_dir" >&2
        "$cli" init --dir "$data_dir" --ini "$ini" >&2
    fi
fi
printf '%s\n' "$ini"
