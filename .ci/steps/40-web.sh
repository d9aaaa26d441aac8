#!/usr/bin/env bash
# The browser build, its smoke test in headless Chromium, and the test programs under node.
# The dependencies come from the web cache (~/.cache/tessaro-web, or $TESSARO_WEB_CACHE);
# when the cache is missing this step builds it first (a one-time cost, recorded in the
# step's output). Prints its timings.
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/bootstrap scripts/web/packages.txt
start=$(date +%s)
source scripts/web/env.sh
if [ -f "$TESSARO_WEB_DEPS/complete" ]; then
  echo "web step: dependency cache present ($TESSARO_WEB_DEPS)"
else
  echo "web step: no dependency cache yet; building it into $TESSARO_WEB_DEPS"
fi
scripts/web/deps.sh
deps=$(date +%s)
scripts/web/build.sh
built=$(date +%s)
scripts/web/smoke.sh build-web
smoked=$(date +%s)
scripts/web/test-node.sh
done_at=$(date +%s)
echo "web step: dependencies $(( deps - start )) s, game $(( built - deps )) s," \
  "smoke test $(( smoked - built )) s, tests under node $(( done_at - smoked )) s"
