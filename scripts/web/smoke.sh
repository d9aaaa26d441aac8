#!/usr/bin/env bash
# The browser build's smoke test: serves DIR (default build-web) on a free local port and
# drives it in Debian's headless Chromium with puppeteer-core (installed from npm into the web
# cache, not the clone). Screenshots and figures land in DIR/screens/.
#   scripts/web/smoke.sh [DIR]        (SMOKE_PORT=8130 to serve on that port)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/env.sh"
dir=${1:-build-web}
[ -f "$dir/index.html" ] || { echo "web smoke: $dir/index.html missing; run make web"; exit 1; }
command -v chromium >/dev/null || { echo "web smoke: chromium missing (scripts/packages/web.txt)"; exit 1; }

node_dir="$TESSARO_WEB_CACHE/node"
mkdir -p "$node_dir"
if ! cmp -s "$root/tests/web/package.json" "$node_dir/package.json" || [ ! -d "$node_dir/node_modules/puppeteer-core" ]; then
  cp "$root/tests/web/package.json" "$node_dir/package.json"
  # no install scripts: puppeteer-core downloads nothing, Debian's chromium is the browser
  (cd "$node_dir" && npm install --no-audit --no-fund --ignore-scripts --loglevel=error)
fi

# SMOKE_PORT picks the port (a machine shared by several may reserve some); else a free one.
port=${SMOKE_PORT:-$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()')}
python3 "$here/serve.py" --bind 127.0.0.1 --port "$port" --quiet "$dir" &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  curl -sf -o /dev/null "http://127.0.0.1:$port/" && break
  sleep 0.1
done
t0=$(date +%s)
NODE_PATH="$node_dir/node_modules" node "$root/tests/web/smoke.js" "http://127.0.0.1:$port/" "$dir"
echo "web smoke: done in $(( $(date +%s) - t0 )) s"
