// The browser tests of the web build, in one headless Chromium: the page as a player gets it,
// a finger on the game (with the test aids), damaged storage. Prints the page's figures and ends
// with "N passed, M failed".
// Usage: node main.js --page DIR [--screenshot FILE] [--only NAME]   (FILE: the game, untouched)
'use strict';
const fs = require('fs');
const path = require('path');
const { serve, launch, results, summary } = require('./lib');

const SUITES = {
  player: require('./player.test'),
  touch: require('./touch.test'),
  storage: require('./storage.test'),
};

function parseArgs(argv) {
  const args = { page: null, screenshot: null, only: null };
  for (let i = 0; i < argv.length; i++) {
    if (argv[i] === '--page') args.page = argv[++i];
    else if (argv[i] === '--screenshot') args.screenshot = argv[++i];
    else if (argv[i] === '--only') args.only = argv[++i];
    else throw new Error(`unknown argument '${argv[i]}'`);
  }
  if (!args.page) throw new Error('--page DIR is required (the folder holding index.html)');
  if (args.only && !SUITES[args.only]) {
    throw new Error(`--only takes one of ${Object.keys(SUITES).join(', ')}`);
  }
  return args;
}

async function main() {
  const args = parseArgs(process.argv.slice(2));
  const server = await serve(args.page);
  const browser = await launch();
  const figures = {};
  try {
    for (const [name, suite] of Object.entries(SUITES)) {
      if (args.only && args.only !== name) continue;
      await suite({ browser, server, args, figures });
    }
  } finally {
    await browser.close();
    server.close();
  }
  for (const f of ['game.wasm', 'game.js', 'game.data']) {
    const p = path.join(args.page, f);
    if (fs.existsSync(p)) console.log(`size ${f}: ${fs.statSync(p).size} bytes`);
  }
  for (const [k, v] of Object.entries(figures)) {
    console.log(`${k}: ${typeof v === 'number' ? v.toFixed(2).replace(/\.00$/, '') : v}`);
  }
}

main()
  .catch((e) => {
    results.push({ name: 'test harness', ok: false });
    console.log(`[ FAIL ] test harness: ${e.stack || e.message}`);
  })
  .finally(() => {
    const { passed, failed } = summary();
    console.log(`${passed} passed, ${failed} failed`);
    process.exitCode = failed === 0 && passed > 0 ? 0 : 1;
  });
