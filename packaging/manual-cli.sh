#!/usr/bin/env bash
# Writes tuvra-cli's man page from its own help, every command with its
# options, so the page cannot drift from the program.
#   manual-cli.sh TUVRA-CLI VERSAO SAIDA.1
set -euo pipefail
cli="$1"
versao="$2"
saida="$3"
extra=$(mktemp)
trap 'rm -f "$extra"' EXIT

{
    echo "[COMANDOS]"
    "$cli" --help | awk '/^Comandos:/ {on=1; next} on && /^  [a-z]/ {print $1} on && /^$/ {on=0}' |
        while read -r comando; do
            echo ".SS $comando"
            echo ".nf"
            "$cli" "$comando" --help | sed -e 's/\\/\\e/g' -e 's/^\./\\\&./' -e "s/^'/\\\\\\&'/"
            echo ".fi"
        done
    echo "[AMBIENTE]"
    echo ".TP"
    echo ".B TUVRA_INI"
    echo "Arquivo de configuração usado quando --ini falta."
    echo "[VEJA TAMBÉM]"
    echo ".BR tuvra (1)"
} >"$extra"

help2man --no-info --no-discard-stderr --section=1 --source="TUVRA $versao" \
    --version-string="$versao" --name="operações do TUVRA sem janela" \
    --include="$extra" --output="$saida" "$cli"
