#!/usr/bin/env bash
# Writes tuvra-cli's man page from its own help, every command with its
# options, so the page cannot drift from the program.
#   manual-cli.sh TUVRA-CLI VERSAO SAIDA.1
set -euo pipefail
# Portuguese text passes through help2man only under a UTF-8 locale.
export LC_ALL=C.UTF-8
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

help2man --locale=C.UTF-8 --no-info --no-discard-stderr --section=1 --source="TUVRA $versao" \
    --manual=MANUAL --version-string="$versao" --name=RESUMO \
    --include="$extra" --output="$saida" "$cli"

# help2man's own headings and date, and the texts given to it, in Portuguese
# (its arguments are read as Latin-1).
meses=(janeiro fevereiro março abril maio junho julho agosto setembro outubro novembro dezembro)
data="${meses[$((10#$(date -u ${SOURCE_DATE_EPOCH:+-d @$SOURCE_DATE_EPOCH} +%m) - 1))]} de $(date -u ${SOURCE_DATE_EPOCH:+-d @$SOURCE_DATE_EPOCH} +%Y)"
sed -i -e "s/^\(\.TH [^ ]* \"1\" \)\"[^\"]*\"/\1\"$data\"/" \
    -e 's/^\.SH NAME$/.SH NOME/' -e 's/"MANUAL"/"Comandos do usuário"/' -e 's/ \\- RESUMO$/ \\- operações do TUVRA sem janela/' -e 's/^\.SH DESCRIPTION$/.SH DESCRIÇÃO/' "$saida"
