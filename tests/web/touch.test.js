// A finger on the game, with the test aids on (?aids): it reaches the game as one pointer, a
// pull released shoots once, a cancelled touch or a page losing focus mid-pull fires nothing, a
// second finger coming and going leaves the shot to the first, and a press made before the
// stickman sits takes it once seated. Then a reload keeps the data folder.
'use strict';
const fs = require('fs');
const {
  VIEWPORT, LONG, phone, check, expect, status, openGame, watchLogs, colourStats, touches,
  nextFrame, drag,
} = require('./lib');

// Software WebGL draws a quarter of the pixels at ratio 1: the playing goes faster.
const SCALE = 1;
// [Units: CSS px] A press in the play area and a pull straight back (down the screen).
const PRESS = [195, 560];
const PULLED = [195, 760];

async function waitFor(page, fn, arg) {
  try {
    return await page.waitForFunction(fn, arg, { timeout: LONG });
  } catch (e) {
    throw new Error(`waiting for ${fn.toString()}: ${e.message}; ${JSON.stringify(await status(page))}`);
  }
}

// The first level afresh, playing: the stored progress is dropped first (from a page of the
// same origin without the game, which would hold the database open).
async function freshLevel(page, url, logs) {
  await page.goto(new URL('icon.svg', url).href);
  await page.evaluate(() => new Promise((resolve, reject) => {
    const del = indexedDB.deleteDatabase('/persist');
    del.onsuccess = resolve;
    del.onerror = () => reject(del.error);
  }));
  await openGame(page, url, logs);
  await waitFor(page, () => window.stickflingStatus().playing);
}

// A stickman seated in a level being played. The opponents play on between the checks, and a
// shot may win the level; once it is over, the first level starts afresh.
async function seated(page, url, logs) {
  for (let tries = 0; tries < 3; tries++) {
    await waitFor(page, () => {
      const s = window.stickflingStatus();
      return !s.playing || s.seated;
    });
    if ((await status(page)).playing) return;
    await freshLevel(page, url, logs);
  }
  throw new Error('no level to play after three fresh starts');
}

// Press, pull and hold finger `id`, until the game shows the arc.
// A level that ends under the finger (an earlier shot delivers the food) starts afresh.
async function pullAndHold(t, page, id) {
  for (let tries = 0; tries < 3; tries++) {
    await t.reset();
    await seated(page, page.gameUrl, page.gameLogs);
    await t.press(id, PRESS);
    await nextFrame(page);
    await drag(t, page, id, PRESS, PULLED, 10);
    await waitFor(page, () => window.stickflingStatus().arc || !window.stickflingStatus().playing);
    if ((await status(page)).playing) return;
    await t.reset();
    await freshLevel(page, page.gameUrl, page.gameLogs);
  }
  throw new Error('no level stayed in play for a pull');
}

module.exports = async function touch({ browser, server, args, figures }) {
  const context = await phone(browser, SCALE);
  const page = await context.newPage();
  const logs = watchLogs(page);
  const loadStart = Date.now();
  let ok = await check('page starts and shows the game scene', async () => {
    page.gameUrl = server.url + '?aids';
    page.gameLogs = logs;
    const s = await openGame(page, page.gameUrl, logs);
    expect(s.level >= 1, `level ${s.level}`);
    expect(s.aids, 'the test aids are off with ?aids');
    figures.gameFrameWallMs = Date.now() - loadStart;
  });
  if (!ok) return;

  await check('the page drew something (screenshot not blank)', async () => {
    const shot = await page.screenshot();
    if (args.screenshot) fs.writeFileSync(args.screenshot, shot);
    const st = await colourStats(context, shot, []);
    expect(st.width === VIEWPORT.width * SCALE, `screenshot ${st.width} wide`);
    expect(st.shares[0] < 0.995 && st.shares[1] > 0.005,
           `colour shares ${st.shares.map((v) => v.toFixed(3)).join(', ')}: a blank page`);
  });

  const cdp = await context.newCDPSession(page);
  const t = touches(cdp);
  const from = [195, 640], to = [150, 300];
  await check('a touch drag reaches the game as one pointer, with the square under it', async () => {
    const before = await status(page);
    await t.press(1, from);
    await drag(t, page, 1, from, to, 24);
    const held = await status(page);
    expect(held.held, `finger not held in the game: ${JSON.stringify(held)}`);
    const shot = await page.screenshot();
    const st = await colourStats(context, shot, [[to[0] * SCALE, to[1] * SCALE]]);
    const [r, g, b] = st.at[0];
    expect(r > 200 && g > 170 && b < 120, `pixel under the finger is ${r},${g},${b}, not the square`);
    await t.lift(1);
    await waitFor(page, (n) => window.stickflingStatus().drags > n, before.drags);
    const s = await status(page);
    expect(s.drags === before.drags + 1, `drags ${before.drags} -> ${s.drags}`);
    expect(s.moves >= 12, `only ${s.moves} frames saw the finger move`);
    const wantDy = (from[1] - to[1]) * (s.height / VIEWPORT.height);  // y up in the game
    expect(Math.abs(s.dy - wantDy) < 8, `dy ${s.dy}, want ${wantDy}`);
    expect(s.maxPointers === 1, `${s.maxPointers} pointers for one finger (mouse echo let in?)`);
    expect(logs.some((l) => /^drag: \d+ moves, dy=/.test(l)), 'no "drag:" line in the console');
  });

  await check('a pull released shoots once', async () => {
    await pullAndHold(t, page, 1);
    const before = await status(page);
    await t.lift(1);
    // A shot that wins the level moves on to the next one at once.
    await waitFor(page, (b) => {
      const s = window.stickflingStatus();
      return s.shots > b.shots || s.level !== b.level;
    }, before);
    const s = await status(page);
    expect(s.level !== before.level || s.shots === before.shots + 1,
           `shots ${before.shots} -> ${s.shots}`);
    expect(!s.aiming && !s.arc, `aim left behind: ${JSON.stringify(s)}`);
  });

  // The pull taken away: no shot, no aim, no arc, and the same stickman waits.
  async function expectNothingFired(before) {
    await waitFor(page, () => !window.stickflingStatus().aiming);
    for (let i = 0; i < 10; i++) await nextFrame(page);
    const s = await status(page);
    expect(s.shots === before.shots, `it fired: shots ${before.shots} -> ${s.shots}`);
    expect(!s.arc, 'the arc stays drawn');
    expect(s.seated, 'the stickman left the seat');
  }

  await check('a cancelled touch mid-pull fires nothing', async () => {
    await pullAndHold(t, page, 1);
    const before = await status(page);
    await t.cancel();
    await waitFor(page, (n) => window.stickflingStatus().cancels > n, before.cancels);
    await expectNothingFired(before);
    expect(!(await status(page)).held, 'the finger is still held after the cancel');
  });

  await check('a page that loses focus mid-pull fires nothing, nor does the lift after', async () => {
    await pullAndHold(t, page, 1);
    const before = await status(page);
    await page.evaluate(() => window.dispatchEvent(new Event('blur')));
    await expectNothingFired(before);
    await t.lift(1);
    await expectNothingFired(before);
    await page.evaluate(() => window.dispatchEvent(new Event('focus')));
  });

  await check('two fingers: the second lifts first, the first then shoots once', async () => {
    // A fresh level: no earlier shot can deliver the food and end the level under the fingers.
    await t.reset();
    await freshLevel(page, page.gameUrl, logs);
    await pullAndHold(t, page, 1);
    const before = await status(page);
    await t.press(2, [80, 300]);
    await nextFrame(page);
    await drag(t, page, 2, [80, 300], [300, 200], 5);
    await t.lift(2);
    for (let i = 0; i < 10; i++) await nextFrame(page);
    let s = await status(page);
    expect(s.maxPointers >= 2, `the second finger never arrived (${s.maxPointers} pointers)`);
    expect(s.aiming && s.shots === before.shots, `the second finger's lift ended the aim: ${JSON.stringify(s)}`);
    await t.lift(1);
    await waitFor(page, (n) => window.stickflingStatus().shots > n, before.shots);
    for (let i = 0; i < 10; i++) await nextFrame(page);
    s = await status(page);
    expect(s.shots === before.shots + 1, `shots ${before.shots} -> ${s.shots}`);
    expect(!s.aiming && !s.arc && !s.held, `left held or drawn: ${JSON.stringify(s)}`);
  });

  await check('a press before the stickman sits aims once it is seated', async () => {
    // A fresh level: its first stickman is still walking to the slingshot; else right after a
    // shot, while the next one comes.
    await t.reset();
    await freshLevel(page, page.gameUrl, logs);
    let before = await status(page);
    if (before.seated) {
      await pullAndHold(t, page, 1);
      before = await status(page);
      await t.lift(1);
      await waitFor(page, (n) => window.stickflingStatus().shots > n, before.shots);
    }
    await t.press(1, PRESS);
    before = await status(page);
    expect(!before.seated, 'the stickman sat too soon for the test');
    expect(!before.aiming, 'aiming with an empty slingshot');
    await waitFor(page, () => window.stickflingStatus().seated || !window.stickflingStatus().playing);
    await waitFor(page, () => window.stickflingStatus().aiming);
    await drag(t, page, 1, PRESS, PULLED, 10);
    await waitFor(page, () => window.stickflingStatus().arc);
    await t.lift(1);
    await waitFor(page, (n) => window.stickflingStatus().shots > n, before.shots);
    const s = await status(page);
    expect(s.shots === before.shots + 1, `shots ${before.shots} -> ${s.shots}`);
  });

  await check('a mouse drag is pointer input too', async () => {
    const before = await status(page);
    await page.mouse.move(100, 700);
    await page.mouse.down();
    for (let i = 1; i <= 10; i++) await page.mouse.move(100, 700 - 20 * i);
    await page.mouse.up();
    await waitFor(page, (n) => window.stickflingStatus().drags > n, before.drags);
    const s = await status(page);
    const want = 200 * (s.height / VIEWPORT.height);
    expect(Math.abs(s.dy - want) < 8, `dy ${s.dy}, want ${want}`);
  });

  await check('frames keep coming', async () => {
    const a = await status(page);
    await waitFor(page, (n) => window.stickflingStatus().frames > n + 30, a.frames);
    const b = await status(page);
    figures.frameCostMeanMs = b.frameCostMeanMs;
    figures.frameCostWorstMs = b.frameCostWorstMs;
  });

  await check('the data folder survives a reload', async () => {
    const before = await status(page);
    await waitFor(page, () => (Module.savedCount || 0) >= 1);
    await openGame(page, server.url + '?aids', logs);
    const after = await status(page);
    expect(after.launches === before.launches + 1,
           `launch count ${before.launches} -> ${after.launches} across a reload`);
    expect(after.level === before.level, `level ${before.level} -> ${after.level} across a reload`);
  });

  await check('no page errors', async () => {
    const bad = logs.filter((l) => /^pageerror|abort|exception/i.test(l));
    expect(bad.length === 0, bad.join(' | '));
  });
  await context.close();
};
