#!/usr/bin/env bash
# Builds the project and runs the whole test suite with ctest. A private
# Firebird server is started for the tests of server installations and stopped
# when the tests end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

state="$PWD/build/fbserver"
if scripts/firebird-server.sh start "$state" "${TCERJ_FB_PORT:-30500}"; then
  trap 'scripts/firebird-server.sh stop "$state"' EXIT
  set -a; . "$state/env"; set +a
else
  echo "warning: the private Firebird server did not start; server tests will fail" >&2
fi
cd build
ctest --output-on-failure -j "${TCERJ_JOBS:-2}" "$@"
