#!/usr/bin/env bash
# The Debian package: built with CPack from this build, its contents and
# dependencies listed with dpkg-deb, unpacked into a temporary folder, and the
# unpacked programs run from there (version, a demo, a generation).
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pacote" >/dev/null)
deb="$(ls "$work"/pacote/tcerj_*.deb)"

conteudo="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/tcerj ./usr/bin/tcerj-gerar ./usr/bin/tcerj-demo \
         ./usr/share/applications/tcerj.desktop ./usr/share/icons/hicolor/48x48/apps/tcerj.png; do
  grep -qF " $f" <<<"$conteudo" || { echo "missing in the package: $f"; exit 1; }
done
depende="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libqt6sql6 libqt6sql6-ibase libfbclient2 libjemalloc2 firebird3.0-server-core firebird3.0-utils qt6-translations-l10n; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depende" || { echo "dependency missing: $d in: $depende"; exit 1; }
done

dpkg-deb -x "$deb" "$work/raiz"
bin="$work/raiz/usr/bin"
versao="$("$bin/tcerj-gerar" --version)"
[[ "$versao" =~ ^tcerj-gerar\ [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "version: $versao"; exit 1; }
[[ "$("$bin/tcerj-demo" --version)" == "tcerj-demo ${versao#tcerj-gerar }" ]]
[[ "$("$bin/tcerj" --version)" == "tcerj ${versao#tcerj-gerar }" ]]

"$bin/tcerj-demo" --destino "$work/demo" >/dev/null
mkdir -p "$work/saida"
set +e
TCERJ_HOME="$work/demo" TCERJ_REGISTRO="$work/registro.ini" "$bin/tcerj-gerar" --mes 3 --entidade 1 \
  --saida "$work/saida/" --nome "Ana" --cpf 111.444.777-35 --inicio-mandato 01/01/2009 >"$work/gerar.txt" 2>&1
rc=$?
set -e
# 0 clean, 1 with data errors (the demo has some), 5 with files this version lacks.
[[ $rc == 0 || $rc == 1 || $rc == 5 ]] || { echo "tcerj-gerar ended with $rc"; cat "$work/gerar.txt"; exit 1; }
[[ -s "$work/saida/Orgao.txt" ]] || { echo "no Orgao.txt"; cat "$work/gerar.txt"; exit 1; }
echo "package ok: $deb"
