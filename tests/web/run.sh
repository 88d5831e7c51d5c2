#!/usr/bin/env bash
# The browser tests of the web build: builds the page (the dependency prefix is cached), then
# plays it as a phone in Debian's headless Chromium. Ends with "N passed, M failed".
# Usage: tests/web/run.sh [--screenshot FILE] [--only player|touch|storage]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
cd "$here/../.."

# The native packages first: the page copies glm, nlohmann/json and the CJK font from them.
scripts/bootstrap.sh
scripts/web-bootstrap.sh
scripts/web-serve.sh --build-only
page="${STICKFLING_WEB_BUILD:-build/web}/web"

# playwright-core only: it drives the chromium on PATH and downloads no browser.
if [[ ! -d "$here/node_modules/playwright-core" ]] ||
   [[ "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]]; then
  (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
fi
exec node "$here/main.js" --page "$page" "$@"
