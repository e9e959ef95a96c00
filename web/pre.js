// Joined to the module's script. The store's folder lives on IndexedDB: it is
// read before main runs and written back after every commit of the store
// (Module.hvSyncStore, called by the web backend), when the tab is hidden and
// when the page goes away.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  ENV['XDG_DATA_HOME'] = '/store';
  FS.mkdir('/store');
  FS.mount(IDBFS, {}, '/store');
  addRunDependency('hv-store');
  FS.syncfs(true, function (err) {
    if (err) console.error('the saved progress cannot be read (' + err + '); the game starts from defaults');
    removeRunDependency('hv-store');
  });
});

(function () {
  var writing = false;  // one write at a time: IndexedDB copies do not overlap
  var again = false;
  var written = 0;
  Module['hvSyncStore'] = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error('the progress could not be saved to IndexedDB (' + err + '); tried again at the next change');
      else ++written;
      if (again) {
        again = false;
        Module['hvSyncStore']();
      }
    });
  };
  // True once every commit so far has reached IndexedDB; with the count of writes.
  Module['hvStoreSynced'] = function () { return !writing && !again; };
  Module['hvStoreWrites'] = function () { return written; };
  addEventListener('pagehide', function () { Module['hvSyncStore'](); });
})();
