// Keeps the game's data folder in the browser's IndexedDB. The folder is mounted and loaded
// before main() runs, so the game reads the progress of the last visit; every finished write
// (a file closed after writing, a rename, a delete) schedules a save of the whole mount.
(function () {
  var root = '/persist';
  var saving = false;
  var again = false;
  var scheduled = false;

  function save() {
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

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(root);
    FS.mount(IDBFS, {}, root);
    addRunDependency('stickfling-data-folder');
    FS.syncfs(true, function (err) {
      // Without storage (private mode, quota) the game still runs, on an empty folder.
      if (err) console.error('stickfling: loading the data folder failed: ' + err);
      watchWrites();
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
