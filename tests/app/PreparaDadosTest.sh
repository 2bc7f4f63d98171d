#!/usr/bin/env bash
# scripts/prepara-dados.sh: a first start makes the data folder; an INI lost
# beside an existing data folder is written again pointing at it, the
# databases untouched; an INI spelt TUVRA.INI is found.
#   PreparaDadosTest.sh PREPARA-DADOS.SH TUVRA-CLI
set -euo pipefail
script="$1"
cli="$2"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" HOME="$tmp/home"
unset TUVRA_INI
fail() { echo "FAIL: $*" >&2; exit 1; }

ini=$(bash "$script" "$cli")
[ "$ini" = "$tmp/config/tuvra/TUVRA.ini" ] || fail "first start answered $ini"
[ -f "$tmp/data/tuvra/isrc_db.mdb" ] || fail "first start made no database"
grep -qx "DATABASE=$tmp/data/tuvra/" "$ini" || fail "first start INI: $(cat "$ini")"

echo "dados do usuário" >>"$tmp/data/tuvra/isrc_db.mdb"
before=$(sha256sum "$tmp/data/tuvra/isrc_db.mdb")
rm "$ini"
ini=$(bash "$script" "$cli")
[ "$ini" = "$tmp/config/tuvra/TUVRA.ini" ] || fail "second start answered $ini"
grep -qx "DATABASE=$tmp/data/tuvra/" "$ini" || fail "rewritten INI: $(cat "$ini")"
[ "$(sha256sum "$tmp/data/tuvra/isrc_db.mdb")" = "$before" ] || fail "the existing database was changed"

mv "$ini" "$tmp/config/tuvra/TUVRA.INI"
ini=$(bash "$script" "$cli")
[ "$ini" = "$tmp/config/tuvra/TUVRA.INI" ] || fail "upper-case INI not found: $ini"
[ ! -e "$tmp/config/tuvra/TUVRA.ini" ] || fail "a second INI was written"
echo "ok"
