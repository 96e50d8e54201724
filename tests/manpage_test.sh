#!/usr/bin/env bash
# The manual pages of packaging/man/ against the programs of this build:
# every option that a program's --help names is in the OPÇÕES section of its
# page and every option of that section is in the help; the exit codes that
# the help lists are those of the page's CÓDIGOS DE SAÍDA; every TCERJ_
# variable that the programs read is in the AMBIENTE section of a page, and
# every variable there is read by them. The help is asked with no display at
# all: it must not need one.
set -euo pipefail
build="$1"
fonte="$2"
falhas=0
falha() { echo "FALHA: $*"; falhas=$((falhas + 1)); }

# The text of a section of a page, with roff's escapes and fonts taken off.
secao() {
  sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\e/\\/g' "$1" \
    | awk -v s=".SH $2" '$0 == s {dentro = 1; next} /^\.SH / {dentro = 0} dentro'
}
# Options as written in a help or a page: -x or --word after a blank, a
# bracket, a bar, a comma or a quote.
opcoes() { grep -oE '(^|[][[:space:](|,"])--?[A-Za-z][A-Za-z0-9-]*' | sed -E 's/^[^-]+//' | sort -u; }
diferenca() { comm -"$1" <(printf '%s\n' "$2" | sed '/^$/d') <(printf '%s\n' "$3" | sed '/^$/d') | paste -sd' ' -; }

declare -A executavel=([tcerj]=app/tcerj [tcerj-gerar]=cli/tcerj-gerar [tcerj-demo]=tools/tcerj-demo)
variaveis_paginas=""
for programa in tcerj tcerj-gerar tcerj-demo; do
  pagina="$fonte/packaging/man/$programa.1"
  [[ -f "$pagina" ]] || { falha "$programa: sem página de manual"; continue; }
  if ! ajuda="$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$build/${executavel[$programa]}" --help 2>&1)"; then
    falha "$programa --help terminou com erro sem tela: $ajuda"
    continue
  fi
  [[ "$ajuda" == *--version* ]] || falha "$programa --help não mostra a ajuda: $ajuda"

  na_ajuda="$(opcoes <<<"$ajuda")"
  na_pagina="$(secao "$pagina" 'OPÇÕES' | opcoes)"
  [[ -n "$na_pagina" ]] || falha "$programa: a página não tem opções em OPÇÕES"
  so_ajuda="$(diferenca 23 "$na_ajuda" "$na_pagina")"
  so_pagina="$(diferenca 13 "$na_ajuda" "$na_pagina")"
  [[ -z "$so_ajuda" ]] || falha "$programa: na ajuda e não na página: $so_ajuda"
  [[ -z "$so_pagina" ]] || falha "$programa: na página e não na ajuda: $so_pagina"

  codigos_ajuda="$(awk '/^Códigos de saída:/ {dentro = 1; next} dentro && /^[^ ]/ {dentro = 0}
                        dentro && /^  [0-9]+  / {print $1}' <<<"$ajuda" | sort -u)"
  codigos_pagina="$(secao "$pagina" 'CÓDIGOS DE SAÍDA' | awk 'p && /^\.B [0-9]+$/ {print $2} {p = ($0 == ".TP")}' | sort -u)"
  if [[ $programa == tcerj-gerar && -z "$codigos_ajuda" ]]; then
    falha "tcerj-gerar --help não lista os códigos de saída"
  fi
  if [[ -n "$codigos_ajuda" && "$codigos_ajuda" != "$codigos_pagina" ]]; then
    falha "$programa: códigos de saída da ajuda ($(paste -sd' ' - <<<"$codigos_ajuda")) e da página ($(paste -sd' ' - <<<"$codigos_pagina"))"
  fi

  ambiente="$(secao "$pagina" 'AMBIENTE' | awk 'p && /^\.B TCERJ_/ {print $2} {p = ($0 == ".TP")}' | sort -u)"
  for v in $(grep -oE 'TCERJ_[A-Z0-9_]+' <<<"$ajuda" | sort -u); do
    grep -qx "$v" <<<"$ambiente" || falha "$programa: $v está na ajuda e não em AMBIENTE da página"
  done
  variaveis_paginas+="$ambiente"$'\n'
done

lidas="$(grep -rhoE '(qEnvironmentVariable|qgetenv)\("TCERJ_[A-Z0-9_]+"' "$fonte"/src "$fonte"/app "$fonte"/cli "$fonte"/tools \
         | grep -oE 'TCERJ_[A-Z0-9_]+' | sort -u)"
[[ -n "$lidas" ]] || falha "nenhuma variável TCERJ_ encontrada nos fontes"
documentadas="$(sed '/^$/d' <<<"$variaveis_paginas" | sort -u)"
so_fontes="$(diferenca 23 "$lidas" "$documentadas")"
so_paginas="$(diferenca 13 "$lidas" "$documentadas")"
[[ -z "$so_fontes" ]] || falha "lidas pelos programas e em nenhuma página: $so_fontes"
[[ -z "$so_paginas" ]] || falha "nas páginas e não lidas pelos programas: $so_paginas"

[[ $falhas == 0 ]] || exit 1
echo "manual pages ok"
