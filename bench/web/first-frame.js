// Times the web page's first game frame as a phone on a slow network would see it: Chromium
// with the network throttled (9 Mbit/s down, 40 ms latency by default) and the CPU slowed 4x,
// the page served compressed (or --plain). Prints the page's own figures; fails on no time.
// Usage: node bench/web/first-frame.js --page DIR [--plain] [--mbit N] [--cpu N] [--runs N]
//        [--query STRING]   (e.g. "full-resolution")
// Needs tests/web's node modules (tests/web/run.sh installs them).
'use strict';
const path = require('path');
const lib = require(path.join(__dirname, '../../tests/web/lib'));

function parseArgs(argv) {
  const a = { page: null, plain: false, mbit: 9, cpu: 4, runs: 3, query: '' };
  for (let i = 0; i < argv.length; i++) {
    const k = argv[i];
    if (k === '--page') a.page = argv[++i];
    else if (k === '--plain') a.plain = true;
    else if (k === '--mbit') a.mbit = Number(argv[++i]);
    else if (k === '--cpu') a.cpu = Number(argv[++i]);
    else if (k === '--runs') a.runs = Number(argv[++i]);
    else if (k === '--query') a.query = argv[++i];
    else throw new Error(`unknown argument '${k}'`);
  }
  if (!a.page) throw new Error('--page DIR is required');
  return a;
}

async function once(browser, server, a) {
  const context = await lib.phone(browser);
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 40,
    downloadThroughput: (a.mbit * 1e6) / 8, uploadThroughput: (a.mbit * 1e6) / 8 / 4,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: a.cpu });
  server.log.requests.length = 0;
  await page.goto(server.url + (a.query ? '?' + a.query : ''));
  // The game scene's first frame, in ms since navigation start, from the page's status.
  const handle = await page.waitForFunction(() => {
    try {
      const s = window.stickflingStatus();
      return s.ready && s.game && s.gameFrameMs > 0 ? s : null;
    } catch (_) {
      return null;
    }
  }, null, { timeout: 300000, polling: 100 });
  const s = await handle.jsonValue();
  const served = server.log.requests.reduce((n, r) => n + r.bytes, 0);
  await context.close();
  return { gameFrameMs: s.gameFrameMs, firstFrameMs: s.firstFrameMs, served, size: `${s.width}x${s.height}` };
}

async function main() {
  const a = parseArgs(process.argv.slice(2));
  const server = await lib.serve(a.page, { plain: a.plain });
  const browser = await lib.launch();
  try {
    console.log(`first game frame, ${a.mbit} Mbit/s, CPU /${a.cpu}, ` +
                `${a.plain ? 'uncompressed' : 'gzip'}${a.query ? ', ?' + a.query : ''}`);
    const times = [];
    for (let i = 0; i < a.runs; i++) {
      const r = await once(browser, server, a);
      times.push(r.gameFrameMs);
      console.log(`  run ${i + 1}: first game frame ${r.gameFrameMs.toFixed(0)} ms, first frame ` +
                  `${r.firstFrameMs.toFixed(0)} ms, ${r.served} bytes served, drawn ${r.size}`);
    }
    times.sort((x, y) => x - y);
    console.log(`  median ${times[Math.floor(times.length / 2)].toFixed(0)} ms`);
  } finally {
    await browser.close();
    server.close();
  }
}

main().catch((e) => {
  console.error(e.stack || e.message);
  process.exitCode = 1;
});
