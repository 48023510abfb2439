// The program's place in the browser's virtual file system is its root, where the data set is
// preloaded. /proc/self/exe names it there as on Linux, so the plug-in the program ships is
// found beside it (SYSTEM/imgplugin.dll) and trusted as on the desktop.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
  FS.symlink('/tilegame', '/proc/self/exe');
});
