// Damaged browser storage: a stored folder record that is not a folder. The game still starts on
// the progress it can read, says so on screen, and leaves IndexedDB exactly as it found it until
// the player chooses; "Play without saving" keeps it so, "Repair" sets the unreadable record
// aside and saves again.
'use strict';
const { LONG, phone, check, expect, status, openGame, watchLogs } = require('./lib');

// The stored records of the page's data folder, in a form that compares with ===.
function records(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persist');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const out = [];
      const tx = db.transaction(['FILE_DATA'], 'readonly');
      tx.objectStore('FILE_DATA').openCursor().onsuccess = (e) => {
        const c = e.target.result;
        if (!c) return;
        const v = c.value || {};
        out.push({
          key: c.key,
          time: v.timestamp instanceof Date ? v.timestamp.getTime() : String(v.timestamp),
          mode: v.mode,
          text: ArrayBuffer.isView(v.contents) ? new TextDecoder().decode(v.contents) : null,
        });
        c.continue();
      };
      tx.oncomplete = () => { db.close(); resolve(out); };
      tx.onerror = () => reject(tx.error);
    };
  }));
}

// Writes `entries` ({key, mode, text}, text null for no contents) straight into the store.
function putRecords(page, entries) {
  return page.evaluate((entries) => new Promise((resolve, reject) => {
    const open = indexedDB.open('/persist');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(['FILE_DATA'], 'readwrite');
      for (const e of entries) {
        const value = { timestamp: new Date(), mode: e.mode };
        if (e.text !== null) value.contents = new TextEncoder().encode(e.text);
        tx.objectStore('FILE_DATA').put(value, e.key);
      }
      tx.oncomplete = () => { db.close(); resolve(); };
      tx.onerror = () => reject(tx.error);
    };
  }), entries);
}

const panelShown = (page) => page.evaluate(() => !document.getElementById('storage').hidden);
const storageState = (page) => page.evaluate(() => Module.stickflingStorage.state);

module.exports = async function storage({ browser, server }) {
  const context = await phone(browser, 1);
  const page = await context.newPage();
  const logs = watchLogs(page);
  const waitFor = (fn, arg) => page.waitForFunction(fn, arg, { timeout: LONG });
  const progressKey = (list) => list.find((r) => /\/data\/USER_DATA\.json$/.test(r.key));

  let snapshot = null;
  const ok = await check('storage: a first visit stores its progress', async () => {
    await openGame(page, server.url, logs);
    expect(!(await panelShown(page)), 'the storage message shows on a fresh visit');
    await waitFor(() => (Module.savedCount || 0) >= 1);
    let list = await records(page);
    for (let i = 0; i < 50 && !progressKey(list); i++) {
      await page.waitForTimeout(100);
      list = await records(page);
    }
    const stored = progressKey(list);
    expect(stored, `no progress record among ${list.map((r) => r.key).join(', ')}`);
    // Good progress at level 3 in a folder whose own record is damaged.
    const progress = JSON.parse(stored.text);
    progress.level = 3;
    const folder = stored.key.slice(0, stored.key.lastIndexOf('/'));
    // The running page would save its folder again (the event log is written all through play)
    // and so mend the damage before the reload: it saves nothing more from here on.
    await page.evaluate(() => { Module.stickflingStorage.state = 'held'; });
    await putRecords(page, [
      { key: stored.key, mode: stored.mode, text: JSON.stringify(progress) },
      { key: folder, mode: 0o100644, text: null },
    ]);
    snapshot = JSON.stringify(await records(page));
  });
  if (!ok) return context.close();

  await check('storage: damaged, it keeps the progress, says so and writes nothing', async () => {
    await openGame(page, server.url, logs);
    expect(await panelShown(page), 'no message on screen');
    const text = await page.textContent('#storage-text');
    expect(/could not be read/.test(text), `message "${text}"`);
    expect((await status(page)).level === 3, `level ${(await status(page)).level}, want 3`);
    // The game writes at start (the launch count, the attempt): none of it reaches storage.
    await waitFor(() => Module.stickflingStorage.heldWrites >= 1);
    expect(JSON.stringify(await records(page)) === snapshot, 'the stored records changed');
  });

  await check('storage: "Play without saving" leaves the records as they are', async () => {
    await page.click('#storage-keep');
    expect(!(await panelShown(page)), 'the message stays up');
    // The next visit asks again, and its writes are held back too.
    await openGame(page, server.url, logs);
    expect(await panelShown(page), 'no message on the next visit');
    expect((await status(page)).level === 3, 'the progress is gone on the next visit');
    await waitFor(() => Module.stickflingStorage.heldWrites >= 1);
    expect(JSON.stringify(await records(page)) === snapshot, 'the stored records changed');
  });

  await check('storage: "Repair" sets the unreadable record aside and saves again', async () => {
    const saved = await page.evaluate(() => Module.savedCount || 0);
    await page.click('#storage-repair');
    await waitFor(() => document.getElementById('storage').hidden);
    expect((await storageState(page)) === 'ok', `state ${await storageState(page)}`);
    await waitFor((n) => (Module.savedCount || 0) > n, saved);
    const list = await records(page);
    const stored = progressKey(list);
    expect(JSON.parse(stored.text).level === 3, 'the progress was not kept');
    const folder = list.find((r) => r.key === stored.key.slice(0, stored.key.lastIndexOf('/')));
    expect(folder && (folder.mode & 0o170000) === 0o040000, 'the folder record is not a folder');
    const aside = await page.evaluate(() => new Promise((resolve) => {
      const open = indexedDB.open('/persist-unreadable');
      open.onsuccess = () => {
        const tx = open.result.transaction(['records'], 'readonly');
        const all = tx.objectStore('records').getAllKeys();
        all.onsuccess = () => resolve(all.result);
      };
      open.onerror = () => resolve([]);
    }));
    expect(aside.length === 1, `set aside: ${JSON.stringify(aside)}`);
    await openGame(page, server.url, logs);
    expect(!(await panelShown(page)), 'the message shows after the repair');
    expect((await storageState(page)) === 'ok', `state ${await storageState(page)}`);
    expect((await status(page)).level === 3, 'the progress is gone after the repair');
  });
  await context.close();
};
