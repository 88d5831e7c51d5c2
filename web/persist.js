// Keeps the game's data folder in the browser's IndexedDB. The folder is loaded before main()
// runs, so the game reads the progress of the last visit; every finished write (a file closed
// after writing, a rename, a delete) schedules a save of the whole mount.
//
// A stored record that cannot be read is never written over: the folder is loaded with what can
// be read, saving is held back, and the page asks the player (Module.onStorageProblem). Until
// the player chooses, IndexedDB stays exactly as it was found.
(function () {
  var root = '/persist';
  // The database and store IDBFS uses for a mount at `root`.
  var storeName = 'FILE_DATA';
  // Records that could not be read go here, by their old key, when the player repairs.
  var asideName = root + '-unreadable';

  // state: 'loading', then 'ok' (saved as usual), 'damaged' (held back, the player has not
  // chosen), 'held' (the player plays on without saving), 'unavailable' (no IndexedDB).
  var storage = { state: 'loading', unreadable: [], heldWrites: 0, error: '' };
  Module.stickflingStorage = storage;

  var saving = false;
  var again = false;
  var scheduled = false;

  function save() {
    if (storage.state !== 'ok') {
      if (storage.state !== 'unavailable') storage.heldWrites++;
      return;
    }
    if (saving) {
      again = true;
      return;
    }
    saving = true;
    FS.syncfs(false, function (err) {
      saving = false;
      if (err) console.error('stickfling: saving the data folder failed: ' + err);
      if (again) {
        again = false;
        save();
      } else {
        Module.savedCount = (Module.savedCount || 0) + 1;
      }
    });
  }

  function schedule() {
    if (scheduled) return;
    scheduled = true;
    setTimeout(function () {
      scheduled = false;
      save();
    }, 0);
  }

  function inside(path) {
    return typeof path === 'string' && (path === root || path.indexOf(root + '/') === 0);
  }

  function watchWrites() {
    var rename = FS.rename, unlink = FS.unlink, rmdir = FS.rmdir, close = FS.close;
    FS.rename = function (from, to) {
      var r = rename.apply(FS, arguments);
      if (inside(from) || inside(to)) schedule();
      return r;
    };
    FS.unlink = function (path) {
      var r = unlink.apply(FS, arguments);
      if (inside(path)) schedule();
      return r;
    };
    FS.rmdir = function (path) {
      var r = rmdir.apply(FS, arguments);
      if (inside(path)) schedule();
      return r;
    };
    FS.close = function (stream) {
      var wrote = stream && (stream.flags & 3) !== 0 && inside(stream.path);
      var r = close.apply(FS, arguments);
      if (wrote) schedule();
      return r;
    };
  }

  function parentOf(path) {
    return path.slice(0, path.lastIndexOf('/'));
  }

  // Why a stored record cannot be taken into the folder, or '' when it can. `folders` holds the
  // paths that other records need to be folders.
  function problemOf(key, entry, folders) {
    if (typeof key !== 'string' || key.indexOf(root + '/') !== 0) return 'outside the folder';
    if (!entry || typeof entry !== 'object') return 'not a record';
    if (!(entry.timestamp instanceof Date) || isNaN(entry.timestamp.getTime()))
      return 'no valid time';
    if (typeof entry.mode !== 'number') return 'no type';
    if (FS.isDir(entry.mode)) return '';
    if (!FS.isFile(entry.mode)) return 'neither a file nor a folder';
    if (folders[key]) return 'a folder stored as a file';
    if (!ArrayBuffer.isView(entry.contents)) return 'a file without contents';
    return '';
  }

  function takeIn(key, entry) {
    if (FS.isDir(entry.mode)) {
      FS.mkdirTree(key, entry.mode);
    } else {
      // The folder's own record may be the unreadable one; the file still has a home.
      FS.mkdirTree(parentOf(key));
      FS.writeFile(key, entry.contents, { canOwn: true });
    }
    FS.chmod(key, entry.mode);
    // The record's time: IDBFS later saves only what changed since.
    FS.utime(key, entry.timestamp, entry.timestamp);
  }

  // Every record of the store, also those the timestamp index leaves out.
  function readAll(db, done) {
    var records = [];
    var tx;
    try {
      tx = db.transaction([storeName], 'readonly');
    } catch (e) {
      done(e);
      return;
    }
    tx.objectStore(storeName).openCursor().onsuccess = function (event) {
      var cursor = event.target.result;
      if (!cursor) return;
      records.push({ key: cursor.key, value: cursor.value });
      cursor.continue();
    };
    tx.oncomplete = function () {
      done(null, records);
    };
    tx.onerror = function (e) {
      e.preventDefault();
      done(tx.error || new Error('reading the store failed'));
    };
  }

  function load(done) {
    IDBFS.getDB(root, function (err, db) {
      if (err) return done(err);
      readAll(db, function (err, records) {
        if (err) return done(err);
        var folders = {};
        records.forEach(function (r) {
          if (typeof r.key !== 'string') return;
          for (var p = parentOf(r.key); p.length > root.length; p = parentOf(p)) folders[p] = true;
        });
        // Folders before the files inside them.
        records.sort(function (a, b) {
          return String(a.key) < String(b.key) ? -1 : 1;
        });
        records.forEach(function (r) {
          var why = problemOf(r.key, r.value, folders);
          if (!why) {
            try {
              takeIn(r.key, r.value);
            } catch (e) {
              why = 'not taken in: ' + e;
            }
          }
          if (why) storage.unreadable.push({ key: r.key, why: why });
        });
        done(null);
      });
    });
  }

  function tell() {
    if (Module.onStorageProblem) Module.onStorageProblem(storage);
  }

  // The player plays on; nothing is written this visit and the stored records stay as found.
  storage.playWithoutSaving = function () {
    if (storage.state === 'damaged') storage.state = 'held';
  };

  // The player gives up what could not be read: those records are moved to a database of their
  // own, then the folder is saved as usual. `done(err)` when finished.
  storage.repair = function (done) {
    done = done || function () {};
    if (storage.state !== 'damaged' && storage.state !== 'held') return done(null);
    var keys = storage.unreadable.map(function (u) {
      return u.key;
    });
    IDBFS.getDB(root, function (err, db) {
      if (err) return done(err);
      var aside = IDBFS.indexedDB().open(asideName, 1);
      aside.onupgradeneeded = function () {
        aside.result.createObjectStore('records');
      };
      aside.onerror = function (e) {
        e.preventDefault();
        done(aside.error);
      };
      aside.onsuccess = function () {
        var asideDb = aside.result;
        var from = db.transaction([storeName], 'readonly').objectStore(storeName);
        var found = [];
        var pending = keys.length;
        if (!pending) return keep([]);
        keys.forEach(function (k) {
          var get = from.get(k);
          get.onsuccess = function () {
            found.push({ key: k, value: get.result });
            if (--pending === 0) keep(found);
          };
          get.onerror = function (e) {
            e.preventDefault();
            if (--pending === 0) keep(found);
          };
        });
        function keep(list) {
          var put = asideDb.transaction(['records'], 'readwrite');
          var when = new Date().toISOString();
          list.forEach(function (r) {
            put.objectStore('records').put({ when: when, value: r.value }, String(r.key));
          });
          put.oncomplete = drop;
          put.onerror = function (e) {
            e.preventDefault();
            done(put.error);  // nothing dropped before it is kept aside
          };
        }
        function drop() {
          var del = db.transaction([storeName], 'readwrite');
          keys.forEach(function (k) {
            del.objectStore(storeName).delete(k);
          });
          del.oncomplete = function () {
            asideDb.close();
            storage.unreadable = [];
            storage.state = 'ok';
            save();
            done(null);
          };
          del.onerror = function (e) {
            e.preventDefault();
            done(del.error);
          };
        }
      };
    });
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
    addRunDependency('stickfling-data-folder');
    load(function (err) {
      if (err) {
        // Without storage (private mode, quota) the game still runs, on an empty folder.
        storage.state = 'unavailable';
        storage.error = String(err);
        console.error('stickfling: loading the data folder failed: ' + err);
      } else if (storage.unreadable.length) {
        storage.state = 'damaged';
        console.error('stickfling: ' + storage.unreadable.length + ' stored record(s) could ' +
                      'not be read; saving is held back: ' +
                      storage.unreadable.map(function (u) { return u.key + ' (' + u.why + ')'; })
                        .join(', '));
      } else {
        storage.state = 'ok';
      }
      watchWrites();
      if (storage.state === 'damaged' || storage.state === 'unavailable') tell();
      removeRunDependency('stickfling-data-folder');
    });
  });
  // A last save when the page goes away; writes have normally been saved long before.
  if (typeof window !== 'undefined') {
    window.addEventListener('pagehide', function () {
      if (Module.calledRun) save();
    });
  }
})();
