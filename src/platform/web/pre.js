// The app's side of the page, run before the app starts: the folders kept in IndexedDB, the
// downloads, the clipboard, and what the page shows when the app ends or cannot start.

// The preference folder (plays, settings, share links) and the photos, kept across reloads and
// browser restarts. They are read back before main() and written back after each change.
Module.korvaloKept = ['/libsdl', '/home/web_user/Pictures'];

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Module.korvaloKept.forEach(function (dir) {
    FS.mkdirTree(dir);
    FS.mount(IDBFS, {}, dir);
  });
  addRunDependency('korvalo-kept');
  FS.syncfs(true, function (err) {
    if (err) console.error('korvalo: the kept files could not be read: ' + err);
    watchKeptFolders();
    removeRunDependency('korvalo-kept');
  });
});

// One IndexedDB transaction writes every change since the last one, so a reload in the middle
// leaves the files as they were before it or after it: a save is never half kept. The app
// writes a file whole under a temporary name and renames it, so no sync sees a part of one.
function watchKeptFolders() {
  var syncing = false, again = false, due = false;
  function sync() {
    due = false;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.error('korvalo: the files could not be kept: ' + err);
      Module.korvaloSyncs = (Module.korvaloSyncs || 0) + 1;
      if (again) { again = false; sync(); }
    });
  }
  function changed(path) {
    if (typeof path !== 'string') return;
    var kept = Module.korvaloKept.some(function (dir) { return path === dir || path.startsWith(dir + '/'); });
    if (kept && !due) { due = true; setTimeout(sync, 0); }
  }
  function watch(name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      var result = original.apply(FS, arguments);
      changed(pathOf.apply(null, arguments));
      return result;
    };
  }
  var writes = 1 | 2;  // O_WRONLY | O_RDWR
  watch('close', function (stream) { return stream && (stream.flags & writes) ? stream.path : null; });
  watch('rename', function (from, to) { return to; });
  watch('unlink', function (path) { return path; });
  watch('rmdir', function (path) { return path; });
  watch('mkdir', function (path) { return path; });
  Module.korvaloSyncPending = function () { return syncing || due; };
}

// A photo or an exported GIF: the system's share sheet where the browser has one for files,
// else a download under the file's own name.
Module.korvaloOffer = function (path, type) {
  var name = path.split('/').pop();
  var file = new File([FS.readFile(path)], name, { type: type });
  Module.korvaloOffered = (Module.korvaloOffered || []).concat([name]);
  if (navigator.canShare && navigator.share && navigator.canShare({ files: [file] })) {
    navigator.share({ files: [file], title: name }).catch(function () { download(file); });
  } else {
    download(file);
  }
  function download(file) {
    var a = document.createElement('a');
    a.href = URL.createObjectURL(file);
    a.download = file.name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(function () { URL.revokeObjectURL(a.href); }, 10000);
  }
};

// The clipboard: the browser gives its text only asynchronously, so the last text pasted or
// read is kept for the app's Ctrl+V, which reads it on the next frame.
Module.korvaloClipboard = '';
Module.korvaloCopy = function (text) {
  Module.korvaloClipboard = text;
  if (navigator.clipboard) navigator.clipboard.writeText(text).catch(function () {});
};
document.addEventListener('paste', function (e) {
  Module.korvaloClipboard = e.clipboardData.getData('text/plain');
});
document.addEventListener('keydown', function (e) {
  if ((e.ctrlKey || e.metaKey) && (e.key === 'v' || e.key === 'V') && navigator.clipboard && navigator.clipboard.readText)
    navigator.clipboard.readText().then(function (t) { Module.korvaloClipboard = t; }).catch(function () {});
}, true);

Module.korvaloEnded = function () { if (Module.onKorvaloEnded) Module.onKorvaloEnded(); };
Module.korvaloFailed = function (why) { if (Module.onKorvaloFailed) Module.onKorvaloFailed(why); };
