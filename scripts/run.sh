#!/usr/bin/env bash
# Builds the program and starts it on the demo installation (demo/), creating
# the installation the first time.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

DEMO="$PWD/demo"
if [ ! -f "$DEMO/KVOR.INI" ]; then
  echo "Building the demo installation in $DEMO ..."
  build/tools/tcerj-demo --destino "$DEMO" --substituir
fi
export TCERJ_HOME="$DEMO"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: the window cannot be shown here."
  echo "Running a demo generation for March 2010 from the command line instead."
  rc=0
  build/cli/tcerj-gerar --mes 03 --entidade 1 --saida "$DEMO/saida/" \
    --nome "DEMONSTRACAO" --cpf "11144477735" --inicio-mandato 01/01/2009 || rc=$?
  echo
  echo "Files written to $DEMO/saida/; the data errors found are in $DEMO/LOG_ERROS.XML."
  # 1 means the files were written with data errors, which the demo holds on purpose.
  [ "$rc" -le 1 ] && exit 0
  exit "$rc"
fi
exec build/app/tcerj
