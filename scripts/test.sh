#!/usr/bin/env bash
# Builds the project and runs the whole test suite with ctest. A private
# Firebird server is started for the tests of server installations and stopped
# when the tests end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

root="$PWD"
state="$root/build/fbserver"
if scripts/firebird-server.sh start "$state" "${TCERJ_FB_PORT:-30500}"; then
  trap "\"$root/scripts/firebird-server.sh\" stop \"$state\"" EXIT
  set -a; . "$state/env"; set +a
else
  echo "warning: the private Firebird server did not start; server tests will fail" >&2
  # Point the server tests at nothing, so that they fail instead of skipping.
  export TCERJ_TEST_FB_SERVER=127.0.0.1/1 TCERJ_TEST_FB_DIR="$state/data"
fi
cd build
ctest --output-on-failure -j "${TCERJ_JOBS:-2}" "$@"
