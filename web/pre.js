// Runs inside the program's module before main: drive C:, the home, comes from the browser's storage (IndexedDB).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var home = Module['page'].home;
  FS.mkdir(home);
  FS.mount(IDBFS, {}, home);
  // the program starts in its home: no drive D: is mapped onto the page's own files
  FS.chdir(home);
  addRunDependency('meroda-home');
  FS.syncfs(true, function (error) {
    if (error) Module['page'].storageFailed(error);
    removeRunDependency('meroda-home');
  });
});
