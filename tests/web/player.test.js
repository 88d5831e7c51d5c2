// The page as a player gets it (no ?aids): one loading bar from the first byte to the first game
// frame, compressed files, no test aids, no missing files, a capped drawing size, a manifest
// and a way to play full screen.
'use strict';
const { VIEWPORT, SCALE, LONG, phone, check, expect, status, openGame, watchLogs, colourStats,
        touches, nextFrame, drag } = require('./lib');

// Samples the page's bar on every animation frame until the game is shown.
function recordBar() {
  window.barSamples = [];
  const sample = () => {
    const fill = document.getElementById('fill');
    const loading = document.getElementById('loading');
    if (fill && loading) {
      window.barSamples.push({
        fill: parseFloat(fill.style.width) || 0,
        visible: !loading.hidden,
        game: window.stickflingGameFrameMs !== undefined,
      });
    }
    if (window.stickflingGameFrameMs === undefined) requestAnimationFrame(sample);
  };
  requestAnimationFrame(sample);
}

module.exports = async function player({ browser, server, figures }) {
  const context = await phone(browser);
  await context.addInitScript(recordBar);
  const page = await context.newPage();
  const logs = watchLogs(page);
  server.log.requests.length = 0;
  server.log.missing.length = 0;
  const ok = await check('player: the page starts without the test aids', async () => {
    const s = await openGame(page, server.url, logs);
    expect(!s.aids, 'the test aids are on without ?aids');
  });
  if (!ok) return context.close();

  await check('player: one bar, only forwards, full only with the first game frame', async () => {
    const samples = await page.evaluate(() => window.barSamples);
    expect(samples.length > 5, `${samples.length} samples`);
    const loading = samples.filter((x) => !x.game);
    expect(loading[0].fill < 10, `the bar starts at ${loading[0].fill}%`);
    expect(loading.every((x) => x.visible), 'the bar went away before the game was shown');
    for (let i = 1; i < samples.length; i++) {
      expect(samples[i].fill >= samples[i - 1].fill,
             `the bar went back from ${samples[i - 1].fill}% to ${samples[i].fill}%`);
    }
    const top = Math.max(...loading.map((x) => x.fill));
    expect(top < 100, 'the bar sat at 100% before the game was shown');
    // The start-up behind the download moves the bar too: not a jump from the bytes to full.
    const startup = new Set(loading.filter((x) => x.fill > 80).map((x) => x.fill));
    expect(startup.size >= 3, `the start-up showed ${startup.size} steps`);
    expect(await page.evaluate(() => document.getElementById('loading').hidden),
           'the loading cover is still up');
  });

  await check('player: the large files are served compressed, nothing is missing', async () => {
    const got = (name) => server.log.requests.find((r) => r.path === '/' + name);
    for (const name of ['game.wasm', 'game.data', 'game.js']) {
      const r = got(name);
      expect(r && r.gzip, `${name} not served compressed`);
      figures[`served ${name}`] = r.bytes;
    }
    expect(server.log.missing.length === 0, `missing: ${server.log.missing.join(', ')}`);
  });

  await check('player: a drag shows no square and logs no drag lines', async () => {
    const cdp = await context.newCDPSession(page);
    const t = touches(cdp);
    const before = await page.screenshot();
    await t.press(1, [195, 640]);
    await drag(t, page, 1, [195, 640], [150, 300], 12);
    const held = await page.screenshot();
    const at = [[150 * SCALE, 300 * SCALE]];
    const a = (await colourStats(context, before, at)).at[0];
    const b = (await colourStats(context, held, at)).at[0];
    const yellow = ([r, g, bl]) => r > 200 && g > 170 && bl < 120;
    expect(!yellow(b) || yellow(a), `a yellow square under the finger: ${b}`);
    await t.lift(1);
    for (let i = 0; i < 5; i++) await nextFrame(page);
    expect(!logs.some((l) => /^drag/.test(l)), 'drag lines in the console');
  });

  await check('player: the drawing is capped below the device pixel ratio', async () => {
    const s = await status(page);
    expect(s.height <= 1600 && s.height < VIEWPORT.height * SCALE, `drawn ${s.width}x${s.height}`);
    expect(s.height >= VIEWPORT.height, `drawn ${s.width}x${s.height}, below one pixel per CSS px`);
    expect(Math.abs(s.width / s.height - VIEWPORT.width / VIEWPORT.height) < 0.01,
           `drawn ${s.width}x${s.height}, not the canvas's shape`);
    figures.drawn = `${s.width}x${s.height}`;
  });

  await check('player: a manifest for full screen, an icon and a full-screen button', async () => {
    const manifest = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=manifest]');
      return link ? (await fetch(link.href)).json() : null;
    });
    expect(manifest && manifest.display === 'fullscreen', `manifest ${JSON.stringify(manifest)}`);
    expect(manifest.icons && manifest.icons.length > 0, 'no icons in the manifest');
    const icon = await page.evaluate(async () => {
      const link = document.querySelector('link[rel=icon]');
      return link ? (await fetch(link.href)).status : 0;
    });
    expect(icon === 200, `icon status ${icon}`);
    const button = await page.evaluate(() => !document.getElementById('fullscreen').hidden);
    const can = await page.evaluate(() => document.fullscreenEnabled);
    expect(button || !can, 'no full-screen button though the browser can go full screen');
  });

  await check('player: no page errors', async () => {
    const bad = logs.filter((l) => /^pageerror|abort|exception|404/i.test(l));
    expect(bad.length === 0, bad.join(' | '));
  });
  await context.close();
};
