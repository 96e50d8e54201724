#!/usr/bin/env bash
# The Debian package: built with CPack from this build, with its debug
# package; lintian on both, which must print nothing (no error, no warning);
# the contents, control fields and dependencies listed with dpkg-deb; the
# changelog's version is the package's; both unpacked into a temporary
# folder, where each program is stripped and its debug information found by
# its build id (gdb reads a line of the code from it), and the unpacked
# programs are run from there (help and version with no display, a demo, a
# generation).
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work/pacote" >/dev/null)
deb="$(ls "$work"/pacote/tcerj_*.deb)"
dbgsym="$(ls "$work"/pacote/tcerj-dbgsym_*.deb)"

command -v lintian >/dev/null || { echo "lintian is missing: scripts/install-deps.sh installs it"; exit 1; }
if ! tags="$(lintian --allow-root "$deb" "$dbgsym" 2>&1)" || [[ -n "$tags" ]]; then
  echo "lintian:"; echo "$tags"; exit 1
fi

conteudo="$(dpkg-deb -c "$deb")"
for f in ./usr/bin/tcerj ./usr/bin/tcerj-gerar ./usr/bin/tcerj-demo \
         ./usr/share/applications/tcerj.desktop ./usr/share/icons/hicolor/48x48/apps/tcerj.png \
         ./usr/share/doc/tcerj/copyright ./usr/share/doc/tcerj/changelog.gz \
         ./usr/share/man/man1/tcerj.1.gz ./usr/share/man/man1/tcerj-gerar.1.gz ./usr/share/man/man1/tcerj-demo.1.gz; do
  grep -qF " $f" <<<"$conteudo" || { echo "missing in the package: $f"; exit 1; }
done
depende="$(dpkg-deb -f "$deb" Depends)"
for d in libqt6widgets6 libqt6sql6 libqt6sql6-ibase libfbclient2 libjemalloc2 firebird3.0-server-core firebird3.0-utils qt6-translations-l10n; do
  grep -qE "(^|, )$d( |,|$)" <<<"$depende" || { echo "dependency missing: $d in: $depende"; exit 1; }
done

echo "Installed-Size: $(dpkg-deb -f "$deb" Installed-Size) KiB, debug package $(dpkg-deb -f "$dbgsym" Installed-Size) KiB"

dpkg-deb -x "$deb" "$work/raiz"
dpkg-deb -x "$dbgsym" "$work/raiz"
doc="$work/raiz/usr/share/doc/tcerj"
mudanca="$(dpkg-parsechangelog -l "$doc/changelog.gz" -S Version)"
[[ "$mudanca" == "$(dpkg-deb -f "$deb" Version)" ]] || { echo "the changelog's last version is $mudanca"; exit 1; }

bin="$work/raiz/usr/bin"
debug="$work/raiz/usr/lib/debug"
for p in tcerj tcerj-gerar tcerj-demo; do
  secoes="$(readelf -SW "$bin/$p")"
  ! grep -qE ' \.(symtab|debug_info) ' <<<"$secoes" || { echo "$p is not stripped"; exit 1; }
  id="$(readelf -n "$bin/$p" | sed -n 's/.*Build ID: //p')"
  arquivo="$debug/.build-id/${id:0:2}/${id:2}.debug"
  [[ -n "$id" && -f "$arquivo" ]] || { echo "no debug information for $p (build id '$id')"; exit 1; }
  # (readelf complains of the program interpreter that a debug file lacks)
  grep -qE ' \.debug_info ' <<<"$(readelf -SW "$arquivo" 2>/dev/null || true)" \
    || { echo "$arquivo has no .debug_info"; exit 1; }
done
linha="$(gdb -nx -batch -iex "set debug-file-directory $debug" -ex 'info line main' "$bin/tcerj-gerar" 2>&1)"
grep -qE '^Line [0-9]+ of ".*cli/main\.cpp"' <<<"$linha" || { echo "gdb did not read the debug package: $linha"; exit 1; }

# Help and version come before any window system is needed.
semTela=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)
versao="$("${semTela[@]}" "$bin/tcerj-gerar" --version)"
[[ "$versao" =~ ^tcerj-gerar\ [0-9]+\.[0-9]+\.[0-9]+\.[0-9]+$ ]] || { echo "version: $versao"; exit 1; }
[[ "$("${semTela[@]}" "$bin/tcerj-demo" --version)" == "tcerj-demo ${versao#tcerj-gerar }" ]]
[[ "$("${semTela[@]}" "$bin/tcerj" --version)" == "tcerj ${versao#tcerj-gerar }" ]]
"${semTela[@]}" "$bin/tcerj" --help | grep -q -- '--version'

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
