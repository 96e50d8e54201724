#!/usr/bin/env bash
# Builds the Debian package of tcerj, tcerj-gerar and tcerj-demo into build/,
# from the RelWithDebInfo build: tcerj_<version>_<arch>.deb with the programs
# stripped, and tcerj-dbgsym_<version>_<arch>.deb with their debug
# information (packaging/dbgsym.cmake).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh
cd build
cpack -G DEB
ls -1 "$PWD"/tcerj_*.deb "$PWD"/tcerj-dbgsym_*.deb
