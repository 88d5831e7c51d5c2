// Opens the web build in headless Chromium as a phone (portrait, touch), waits for the game
// scene, drags a finger across it and checks what the page drew and what the game saw; then
// reloads it to check that the data folder survived. Prints the page's figures and ends with "N passed, M failed".
// Usage: node drag.test.js --page DIR [--screenshot FILE]   (FILE: the page before any touch)
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

const VIEWPORT = { width: 390, height: 844 };
const SCALE = 2;

function parseArgs(argv) {
  const args = { page: null, screenshot: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--page') args.page = argv[++i];
    else if (argv[i] === '--screenshot') args.screenshot = argv[++i];
    else throw new Error(`unknown argument '${argv[i]}'`);
  }
  if (!args.page) throw new Error('--page DIR is required (the folder holding index.html)');
  return args;
}

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png',
};

// A static server for exactly the page's folder, on a free loopback port.
function serve(root) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const urlPath = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.resolve(base, '.' + (urlPath === '/' ? '/index.html' : urlPath));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-store',
      });
      res.end(body);
    });
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function findChromium() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch (_) { /* next */ }
  }
  throw new Error('no chromium on PATH (scripts/web-bootstrap.sh installs it)');
}

const results = [];
async function check(name, fn) {
  try {
    await fn();
    results.push({ name, ok: true });
    console.log(`[ PASS ] ${name}`);
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`[ FAIL ] ${name}: ${e.message}`);
  }
}
function expect(cond, message) {
  if (!cond) throw new Error(message);
}

const status = (page) => page.evaluate(() => window.stickflingStatus());

async function waitFirstFrame(page) {
  await page.waitForFunction(() => window.stickflingFirstFrameMs !== undefined, null,
                             { timeout: 60000 });
  return page.evaluate(() => window.stickflingFirstFrameMs);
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

// One finger at (x, y) CSS px, as the touch events' list of points.
const point = (x, y) => [{ x, y, id: 1, radiusX: 4, radiusY: 4, force: 1 }];

async function touchDrag(cdp, page, from, to, steps) {
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(...from) });
  for (let i = 1; i <= steps; i++) {
    const x = from[0] + ((to[0] - from[0]) * i) / steps;
    const y = from[1] + ((to[1] - from[1]) * i) / steps;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: point(x, y) });
    // One move per animation frame, as a finger's events arrive.
    await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  }
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = await serve(args.page);
  const url = `http://127.0.0.1:${server.address().port}/`;
  const root = typeof process.getuid === 'function' && process.getuid() === 0;
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    chromiumSandbox: !root,  // Chromium refuses its sandbox as root
    args: ['--enable-unsafe-swiftshader', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--no-first-run'],
  });
  const figures = {};
  try {
    const context = await browser.newContext({
      viewport: VIEWPORT, deviceScaleFactor: SCALE, isMobile: true, hasTouch: true,
    });
    const page = await context.newPage();
    const logs = [];
    page.on('console', (m) => logs.push(m.text()));
    page.on('pageerror', (e) => logs.push('pageerror: ' + e.message));

    const loadStart = Date.now();
    await page.goto(url);
    let firstFrame = null;
    await check('page starts and draws a first frame', async () => {
      firstFrame = await waitFirstFrame(page);
      const s = await status(page);
      expect(s.ready && s.frames >= 1, `status ${JSON.stringify(s)}`);
      expect(s.width === VIEWPORT.width * SCALE && s.height === VIEWPORT.height * SCALE,
             `drawable ${s.width}x${s.height}, want the full portrait canvas at scale ${SCALE}`);
      figures.firstFrameMs = firstFrame;
      figures.firstFrameWallMs = Date.now() - loadStart;
    });
    if (firstFrame === null) {
      console.log(logs.slice(-20).join('\n'));
      return;
    }

    await check('the game scene replaces the loading scene', async () => {
      await page.waitForFunction(() => window.stickflingStatus().game ||
                                       window.stickflingStatus().failed, null, { timeout: 30000 });
      const s = await status(page);
      expect(s.game && !s.failed, `status ${JSON.stringify(s)}`);
      expect(s.level >= 1, `level ${s.level}`);
      figures.gameFrameMs = s.gameFrameMs;
    });

    await check('the page drew something (screenshot not blank)', async () => {
      const shot = await page.screenshot();
      if (args.screenshot) fs.writeFileSync(args.screenshot, shot);
      const st = await colourStats(context, shot, []);
      expect(st.width === VIEWPORT.width * SCALE, `screenshot ${st.width} wide`);
      expect(st.shares[0] < 0.995 && st.shares[1] > 0.005,
             `colour shares ${st.shares.map((s) => s.toFixed(3)).join(', ')}: a blank page`);
    });

    const cdp = await context.newCDPSession(page);
    const from = [195, 640], to = [150, 300];  // CSS px, finger moves up the screen
    await check('a touch drag reaches the game as one pointer', async () => {
      const before = await status(page);
      await touchDrag(cdp, page, from, to, 24);
      // Mid-drag the square sits under the finger.
      const held = await status(page);
      expect(held.held, `finger not held in the game: ${JSON.stringify(held)}`);
      const shot = await page.screenshot();
      const st = await colourStats(context, shot, [[to[0] * SCALE, to[1] * SCALE]]);
      const [r, g, b] = st.at[0];
      expect(r > 200 && g > 170 && b < 120, `pixel under the finger is ${r},${g},${b}, not the square`);

      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.waitForFunction((n) => window.stickflingStatus().drags > n, before.drags,
                                 { timeout: 5000 });
      const s = await status(page);
      expect(s.drags === before.drags + 1, `drags ${before.drags} -> ${s.drags}`);
      expect(s.moves >= 12, `only ${s.moves} frames saw the finger move`);
      const wantDy = (from[1] - to[1]) * SCALE;  // y up in the game, down in the page
      expect(Math.abs(s.dy - wantDy) < 8, `dy ${s.dy}, want ${wantDy}`);
      expect(s.maxPointers === 1, `${s.maxPointers} pointers for one finger (mouse echo let in?)`);
      expect(logs.some((l) => /^drag: \d+ moves, dy=/.test(l)), 'no "drag:" line in the console');
    });

    await check('a cancelled touch is taken away, not released', async () => {
      const before = await status(page);
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: point(...from) });
      for (let i = 1; i <= 6; i++) {
        await cdp.send('Input.dispatchTouchEvent',
                       { type: 'touchMove', touchPoints: point(from[0], from[1] - 20 * i) });
        await page.waitForTimeout(30);
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchCancel', touchPoints: [] });
      await page.waitForFunction((n) => window.stickflingStatus().cancels > n, before.cancels,
                                 { timeout: 5000 });
      const s = await status(page);
      expect(s.drags === before.drags, `the cancel counted as a release: drags ${before.drags} -> ${s.drags}`);
      expect(!s.held, 'the finger is still held after the cancel');
    });

    await check('a mouse drag is pointer input too', async () => {
      const before = await status(page);
      await page.mouse.move(100, 700);
      await page.mouse.down();
      for (let i = 1; i <= 10; i++) await page.mouse.move(100, 700 - 20 * i);
      await page.mouse.up();
      await page.waitForFunction((n) => window.stickflingStatus().drags > n, before.drags,
                                 { timeout: 5000 });
      const s = await status(page);
      expect(Math.abs(s.dy - 200 * SCALE) < 8, `dy ${s.dy}, want ${200 * SCALE}`);
    });

    await check('frames keep coming', async () => {
      const a = await status(page);
      const t0 = Date.now();
      await page.waitForTimeout(2000);
      const b = await status(page);
      const ms = Date.now() - t0;
      expect(b.frames - a.frames > 10, `${b.frames - a.frames} frames in ${ms} ms`);
      figures.frameIntervalMs = ms / (b.frames - a.frames);
      figures.frameCostMeanMs = b.frameCostMeanMs;
      figures.frameCostWorstMs = b.frameCostWorstMs;
    });

    await check('the data folder survives a reload', async () => {
      const before = await status(page);
      await page.waitForFunction(() => (Module.savedCount || 0) >= 1, null, { timeout: 10000 });
      await page.reload();
      await waitFirstFrame(page);
      const after = await status(page);
      expect(after.launches === before.launches + 1,
             `launch count ${before.launches} -> ${after.launches} across a reload`);
      await page.waitForFunction(() => window.stickflingStatus().game, null, { timeout: 30000 });
      const game = await status(page);
      expect(game.level === before.level, `level ${before.level} -> ${game.level} across a reload`);
    });

    const bad = logs.filter((l) => /^pageerror|abort|exception/i.test(l));
    await check('no page errors', async () => {
      expect(bad.length === 0, bad.join(' | '));
    });
  } finally {
    await browser.close();
    server.close();
  }

  for (const f of ['game.wasm', 'game.js', 'game.data']) {
    const p = path.join(args.page, f);
    if (fs.existsSync(p)) console.log(`size ${f}: ${fs.statSync(p).size} bytes`);
  }
  const fmt = (v) => (typeof v === 'number' ? v.toFixed(2) : 'n/a');
  console.log(`first frame: ${fmt(figures.firstFrameMs)} ms after navigation start ` +
              `(${fmt(figures.firstFrameWallMs)} ms wall from goto); first game frame ` +
              `${fmt(figures.gameFrameMs)} ms`);
  console.log(`frame interval: ${fmt(figures.frameIntervalMs)} ms; frame cost in wasm: mean ` +
              `${fmt(figures.frameCostMeanMs)} ms, worst ${fmt(figures.frameCostWorstMs)} ms`);
}

main()
  .catch((e) => {
    results.push({ name: 'test harness', ok: false });
    console.log(`[ FAIL ] test harness: ${e.stack || e.message}`);
  })
  .finally(() => {
    const passed = results.filter((r) => r.ok).length;
    const failed = results.length - passed;
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
  });
