#!/usr/bin/env bash
# Builds the Debian package of tcerj, tcerj-gerar and tcerj-demo into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
cpack -G DEB
ls -1 "$PWD"/tcerj_*.deb
