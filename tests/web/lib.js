// What the browser tests share: a static server for the page (compressed as a host should
// serve it), Chromium as a phone, the checks and the page's status. No check waits on a clock:
// every wait is for something the page reports, with a generous timeout for busy machines.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

// The phone the page is tried on: portrait, touch, pixel ratio 3.
const VIEWPORT = { width: 390, height: 844 };
const SCALE = 3;
// [Units: ms] Long enough for a loaded machine running software WebGL; never a measure of speed.
const LONG = 120000;

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.svg': 'image/svg+xml',
  '.webmanifest': 'application/manifest+json',
};

// A static server for exactly the page's folder, on a free loopback port. Serves FILE.gz for FILE
// when the browser accepts gzip, unless `plain`. Notes every request and every 404.
function serve(root, { plain = false } = {}) {
  const base = path.resolve(root);
  const log = { requests: [], missing: [] };
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.resolve(base, '.' + (urlPath === '/' ? '/index.html' : urlPath));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    const packed = !plain && /gzip/.test(req.headers['accept-encoding'] || '') &&
                   fs.existsSync(file + '.gz');
    fs.readFile(packed ? file + '.gz' : file, (err, body) => {
      if (err) {
        log.missing.push(urlPath);
        res.writeHead(404).end();
        return;
      }
      log.requests.push({ path: urlPath, bytes: body.length, gzip: packed });
      const headers = {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      };
      if (packed) headers['Content-Encoding'] = 'gzip';
      res.writeHead(200, headers);
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => {
    server.log = log;
    server.url = `http://127.0.0.1:${server.address().port}/`;
    resolve(server);
  }));
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (_) { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/web-bootstrap.sh installs it)');
}

function launch() {
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  return chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !root,  // Chromium refuses its sandbox as root
    args: ['--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
}

// A phone-sized touch page; `scale` 1 draws a quarter of the pixels, for the tests that play.
function phone(browser, scale = SCALE) {
  return browser.newContext({
    viewport: VIEWPORT, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
  });
}

const results = [];
async function check(name, fn) {
  const start = Date.now();
  const took = () => `(${((Date.now() - start) / 1000).toFixed(1)} s)`;
  try {
    await fn();
    results.push({ name, ok: true });
    console.log(`[ PASS ] ${name} ${took()}`);
    return true;
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`[ FAIL ] ${name} ${took()}: ${e.message}`);
    return false;
  }
}
function expect(cond, message) {
  if (!cond) throw new Error(message);
}

const status = (page) => page.evaluate(() => window.stickflingStatus());

// Until the page's status satisfies `test` (a function of the status, run in the page).
function until(page, test, arg) {
  return page.waitForFunction(
    ({ src, arg }) => {
      const s = window.stickflingStatus();
      return s.ready && new Function('s', 'arg', 'return (' + src + ')(s, arg)')(s, arg);
    },
    { src: test.toString(), arg }, { timeout: LONG });
}

// Opens the page and waits for its game scene; a page that fails to start throws with its log.
async function openGame(page, url, logs) {
  await page.goto(url);
  try {
    await page.waitForFunction(() => window.stickflingGameFrameMs !== undefined ||
                                     (window.stickflingStatus().failed), null, { timeout: LONG });
  } catch (e) {
    throw new Error(`no game scene: ${e.message}\n${logs.slice(-20).join('\n')}`);
  }
  const s = await status(page);
  if (!s.game || s.failed) throw new Error(`no game scene: ${JSON.stringify(s)}`);
  return s;
}

function watchLogs(page) {
  const logs = [];
  page.on('console', (m) => logs.push(m.text()));
  page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));
  return logs;
}

// Colour statistics of a PNG, decoded by the browser itself in a blank page.
async function colourStats(context, png, probes) {
  const p = await context.newPage();
  try {
    return await p.evaluate(async ({ data, probes }) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      const c = document.createElement('canvas');
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      const px = g.getImageData(0, 0, c.width, c.height).data;
      const counts = new Map();
      for (let i = 0; i < px.length; i += 4 * 7) {  // every 7th pixel is plenty
        const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | (px[i + 2] >> 3);
        counts.set(key, (counts.get(key) || 0) + 1);
      }
      const samples = px.length / (4 * 7);
      const shares = [...counts.values()].map((n) => n / samples).sort((a, b) => b - a);
      const at = probes.map(([x, y]) => {
        const i = 4 * (Math.round(y) * c.width + Math.round(x));
        return [px[i], px[i + 1], px[i + 2]];
      });
      return { width: c.width, height: c.height, shares: shares.slice(0, 4), at };
    }, { data: png.toString('base64'), probes });
  } finally {
    await p.close();
  }
}

// Touches through the DevTools protocol: `fingers` maps an id to its (x, y) in CSS px, and each
// call sends the whole set, so a finger missing from it has lifted.
function touches(cdp) {
  const point = ([x, y], id) => ({ x, y, id, radiusX: 4, radiusY: 4, force: 1 });
  const down = new Map();
  const send = (type) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' || type === 'touchCancel' ? []
      : [...down.entries()].map(([id, at]) => point(at, id)),
  });
  return {
    press: (id, at) => { down.set(id, at); return send('touchStart'); },
    move: (id, at) => { down.set(id, at); return send('touchMove'); },
    // Lifts one finger while others stay down, or the last one.
    lift: (id) => {
      down.delete(id);
      return send(down.size ? 'touchMove' : 'touchEnd');
    },
    cancel: () => { down.clear(); return send('touchCancel'); },
    // Lifts whatever a failed check left down, so the next one starts with no finger.
    reset: () => {
      if (!down.size) return Promise.resolve();
      down.clear();
      return send('touchEnd');
    },
  };
}

// One animation frame of the page: a finger's events arrive about one per frame.
const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));

// Moves finger `id` from `from` to `to` in `steps` frames.
async function drag(t, page, id, from, to, steps) {
  for (let i = 1; i <= steps; i++) {
    await t.move(id, [from[0] + ((to[0] - from[0]) * i) / steps,
                      from[1] + ((to[1] - from[1]) * i) / steps]);
    await nextFrame(page);
  }
}

function summary() {
  const passed = results.filter((r) => r.ok).length;
  return { passed, failed: results.length - passed };
}

module.exports = {
  VIEWPORT, SCALE, LONG, serve, launch, phone, check, expect, status, until, openGame, watchLogs,
  colourStats, touches, nextFrame, drag, summary, results,
};
