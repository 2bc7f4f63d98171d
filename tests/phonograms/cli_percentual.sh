#!/usr/bin/env bash
# tuvra-cli percentual on a fresh data folder: the shares come out right, and a
# second run changes nothing; a folder without a configuration fails.
set -euo pipefail
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$cli" init --dir "$dir" --ini "$dir/TUVRA.ini" >/dev/null
db="$dir/isrc_db.mdb"
sqlite3 "$db" <<'SQL'
INSERT INTO ISRC_fonograma_titular_tb (id_fonograma_titular, id_fonograma, id_titular, id_categoria, id_coletivo,
    pct_participacao, IND_CALC_AUTO) VALUES
    (1, -4, 1, 10, NULL, 12, 0), (2, -4, 2, 2, NULL, NULL, -1), (3, -4, 3, 2, NULL, 3, 0),
    (4, -4, 4, 2, 70, NULL, -1), (5, -4, 5, 2, 70, NULL, -1), (6, -4, 6, 2, 70, NULL, -1),
    (7, -4, 7, 21, NULL, NULL, -1), (8, -4, 8, 21, NULL, NULL, -1), (9, -4, 9, 24, NULL, NULL, -1),
    (10, 5, 1, 10, NULL, 1, 0), (11, 5, 2, 2, NULL, 1, 0);
INSERT INTO ISRC_fono_titular_instru_tb (id_fono_titular_instru, id_fonograma_titular, id_instrumento, is_deleted)
SELECT 1, 7, min(id_instrumento), 0 FROM ISRC_instrumento_tb WHERE id_grupo_instrumento = 2;
SQL

"$cli" percentual --ini "$dir/TUVRA.ini" >/dev/null 2>"$dir/progresso"
grep -q "Fonogramas: 2/2" "$dir/progresso" || { echo "no progress on stderr"; cat "$dir/progresso"; exit 1; }
shares=$(sqlite3 "$db" "SELECT group_concat(printf('%.8f', pct_participacao), ' ') FROM
    (SELECT pct_participacao FROM ISRC_fonograma_titular_tb ORDER BY id_fonograma_titular)")
expected="41.70000000 13.90000001 13.90000000 4.63333333 4.63333333 4.63333333 5.53333334 5.53333333 5.53333333 50.00000000 50.00000000"
[ "$shares" = "$expected" ] || { echo "shares: $shares"; echo "expected: $expected"; exit 1; }

before=$(sqlite3 "$db" "SELECT * FROM ISRC_fonograma_titular_tb ORDER BY 1")
"$cli" percentual --ini "$dir/TUVRA.ini" 2>/dev/null | grep -q "alterados: 0"
after=$(sqlite3 "$db" "SELECT * FROM ISRC_fonograma_titular_tb ORDER BY 1")
[ "$before" = "$after" ] || { echo "second run changed rows"; exit 1; }

if "$cli" percentual --ini "$dir/nao-existe.ini" 2>/dev/null; then
    echo "a missing configuration must fail"
    exit 1
fi
echo "ok"
