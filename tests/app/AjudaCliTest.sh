#!/usr/bin/env bash
# Every command's help is Portuguese: it begins with "Uso: tuvra-cli COMANDO",
# names the program rather than its path, and holds none of Qt's English lines.
#   AjudaCliTest.sh TUVRA-CLI
set -euo pipefail
cli="$1"
fail() { echo "FAIL: $*" >&2; exit 1; }

commands=$("$cli" --help | awk '/^Comandos:/ {on=1; next} on && /^  [a-z]/ {print $1} on && /^$/ {on=0}')
[ -n "$commands" ] || fail "no command listed by --help"
for command in $commands; do
    help=$("$cli" "$command" --help)
    first=$(head -n 1 <<<"$help")
    [[ "$first" == "Uso: tuvra-cli $command"* ]] || fail "$command: first line '$first'"
    grep -qE 'Usage|Options:|Arguments:|Displays help|\[options\]' <<<"$help" && fail "$command: English in its help"
    grep -qF "$cli" <<<"$help" && fail "$command: the program's path in its help"
    grep -q '^Opções:$' <<<"$help" || fail "$command: no 'Opções:' heading"
done

# A wrong option answers with the same help.
if err=$("$cli" export --nao-existe 2>&1); then fail "unknown option accepted"; fi
grep -q '^Uso: tuvra-cli export' <<<"$err" || fail "unknown option: $err"
echo "ok"
