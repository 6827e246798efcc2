#!/usr/bin/env bash
# Installs what is missing, builds, starts the local learning service on loopback and runs the application.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
export BUILD_DIR=${BUILD_DIR:-$root/build}
"$root/scripts/build.sh"
data=${DURUDO_DATA_DIR:-$HOME/.local/share/durudo}
mkdir -p "$data"
port=${DURUDO_SERVICE_PORT:-18080}
service_pid=
if [ -x "$BUILD_DIR/server/learning-service" ]; then
  ready="$data/service.out"
  : >"$ready"
  "$BUILD_DIR/server/learning-service" --port "$port" --db "$data/service.db" \
      --site "$BUILD_DIR/package/site" >"$ready" &
  service_pid=$!
  trap '[ -n "$service_pid" ] && kill "$service_pid" 2>/dev/null || true' EXIT
  # The application's first requests go out at once: wait until the service listens, and stop
  # here when it cannot (most often the port is taken by another run).
  until grep -q '^listening on' "$ready"; do
    if ! kill -0 "$service_pid" 2>/dev/null; then
      service_pid=
      echo "run.sh: the learning service did not start on port $port (in use? set DURUDO_SERVICE_PORT)" >&2
      exit 1
    fi
    sleep 0.05
  done
fi
export DURUDO_SERVICE_HOST=${DURUDO_SERVICE_HOST:-http://127.0.0.1:$port}
export DURUDO_SITE_ROOT=${DURUDO_SITE_ROOT:-http://127.0.0.1:$port/site}
export DURUDO_AVATAR_HOST=${DURUDO_AVATAR_HOST:-http://127.0.0.1:$port}
export DURUDO_PACKAGE_DIR=${DURUDO_PACKAGE_DIR:-$BUILD_DIR/package}
export DURUDO_DATA_DIR=$data
"$BUILD_DIR/src/app/durudo" "$@"
