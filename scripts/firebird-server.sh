#!/usr/bin/env bash
# Starts or stops a private Firebird 3 server for the tests, on 127.0.0.1 and a
# private port so that it never captures the embedded tests.
#   firebird-server.sh start STATE_DIR [PORT]   prints nothing; writes STATE_DIR/env
#   firebird-server.sh stop STATE_DIR
set -euo pipefail
cmd=${1:?start or stop}
state=${2:?state folder}
port=${3:-30500}
lib=/usr/lib/x86_64-linux-gnu/firebird/3.0
[ -d "$lib" ] || lib=$(dirname "$(dpkg -L firebird3.0-server-core | grep '/firebird.msg$' | head -n1)")
as_fb() { setpriv --reuid=firebird --regid=firebird --init-groups "$@"; }

case "$cmd" in
start)
  mkdir -p "$state/conf" "$state/data"
  chown firebird:firebird "$state/data"
  conf="$state/conf"
  cat >"$conf/firebird.conf" <<CONF
RemoteServicePort = $port
RemoteBindAddress = 127.0.0.1
CONF
  for f in databases.conf plugins.conf firebird.msg; do ln -sf "$lib/$f" "$conf/$f"; done
  mkdir -p "$conf/intl"
  cp -f "$lib/intl/"* "$conf/intl/"
  ln -sfn "$lib/plugins" "$conf/plugins"
  chmod -R a+rX "$state"
  # Logins are created while the server is down, through embedded access.
  printf "CREATE OR ALTER USER FSCKVOR8 PASSWORD 'wumb';\nGRANT CREATE DATABASE TO USER FSCKVOR8;\nCOMMIT;\n" |
    FIREBIRD="$conf" as_fb isql-fb -q -user SYSDBA /var/lib/firebird/3.0/system/security3.fdb >/dev/null
  # A simple command, so that $! is the server's own process id (setpriv execs it).
  FIREBIRD="$conf" setpriv --reuid=firebird --regid=firebird --init-groups \
    /usr/sbin/firebird >"$state/server.log" 2>&1 &
  echo $! >"$state/server.pid"
  for _ in $(seq 1 100); do
    if (exec 3<>/dev/tcp/127.0.0.1/"$port") 2>/dev/null; then
      printf 'TCERJ_TEST_FB_SERVER=127.0.0.1/%s\nTCERJ_TEST_FB_DIR=%s\n' "$port" "$state/data" >"$state/env"
      exit 0
    fi
    sleep 0.1
  done
  echo "Firebird server did not start; see $state/server.log" >&2
  exit 1
  ;;
stop)
  [ -f "$state/server.pid" ] || exit 0
  pid=$(cat "$state/server.pid")
  kill -TERM "$pid" 2>/dev/null || true
  for _ in $(seq 1 150); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$state/server.pid"
  ;;
esac
