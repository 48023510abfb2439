// The player's own game folder: chosen with the page's button (a folder chooser) or dropped on
// the page, its files are kept in this browser (IndexedDB) and played instead of the data set
// the page brings, on this visit and the next ones, until the player forgets them. Nothing
// leaves the machine: the files go from the player's disk into the browser's storage and from
// there into the program's file system.
//
// What is taken is what the desktop game reads from its folder: the SYSTEM, MST and AMK folders
// (found however their names are written, and under whatever folder the player chose above
// them) and DEBUG.TGA beside them. The folders are given the names the game writes, and the
// program resolves every name below them ignoring letter case, as on the desktop. The disc's
// Windows libraries (*.DLL) are left out: the plug-in built into the program stands in for them
// (the loader adds its file). A folder without SYSTEM, MST and AMK is refused with a message.
//
// The page starts the game through tilegameOwnFolder.start(tilegameLoader): with the kept files
// when there are any, else with the page's own data set.
(function () {
  'use strict';

  var texts = {
    ja: {
      choose: '自分のゲームフォルダーで遊ぶ',
      forget: 'フォルダーを忘れる',
      playing: '遊んでいるフォルダー: {name}',
      local: 'ファイルはこの端末の中で使われ、どこにも送られません。',
      keeping: 'フォルダーを保存中…（{count} ファイル）',
      caption: '自分のゲームフォルダー',
      listSeparator: '、',
      notGame: '「{name}」はゲームのフォルダーではありません（{missing} フォルダーがありません）。\n' +
               'SYSTEM、MST、AMK の三つのフォルダーが入ったフォルダーを選んでください。',
      empty: '選ばれたフォルダーにはファイルがありません。',
      keepFailed: 'フォルダーをこのブラウザーに保存できませんでした。\n（{why}）',
    },
    en: {
      choose: 'Play your own game folder',
      forget: 'Forget the folder',
      playing: 'Playing your folder: {name}',
      local: 'The files are used on this device only; nothing is uploaded.',
      keeping: 'Keeping the folder… ({count} files)',
      caption: 'Your own game folder',
      listSeparator: ', ',
      notGame: '"{name}" is not a game folder: it lacks {missing}.\n' +
               'Choose the folder that holds the SYSTEM, MST and AMK folders of the game.',
      empty: 'The chosen folder holds no files.',
      keepFailed: 'The folder could not be kept in this browser.\n({why})',
    },
  };
  function text() {
    return texts[document.documentElement.lang === 'en' ? 'en' : 'ja'];
  }
  function format(template, values) {
    return template.replace(/\{(\w+)\}/g, function (all, key) { return values[key]; });
  }

  var GameFolders = ['SYSTEM', 'MST', 'AMK'];
  var TopFiles = ['DEBUG.TGA'];
  var DatabaseName = 'tilegame-own-folder';
  var StoreName = 'files';
  // Set while a folder is kept (its name and size): a visit without one never opens the database.
  var KeptKey = 'tilegame.ownFolder';

  var page = window.tilegame || {};
  page.ownFolder = null;

  // --- choosing: [{ path, file }] with paths as the chooser or the drop gave them ---

  // The game's files of a chosen tree: { name, files: [{ path, file }] } with paths relative to
  // the game folder, or { name, missing } when it is not one. The game folder is the shallowest
  // folder of the tree that holds SYSTEM, MST and AMK.
  function gameFiles(chosen) {
    var folders = Object.create(null);  // folder path -> which of the game folders it holds
    chosen.forEach(function (item) {
      var parts = item.path.split('/');
      for (var depth = 0; depth + 1 < parts.length; ++depth) {
        var top = parts[depth].toUpperCase();
        if (GameFolders.indexOf(top) < 0) continue;
        var at = parts.slice(0, depth).join('/');
        (folders[at] = folders[at] || Object.create(null))[top] = true;
      }
    });
    var root = null;
    Object.keys(folders).forEach(function (at) {
      var complete = GameFolders.every(function (name) { return folders[at][name]; });
      var depth = at ? at.split('/').length : 0;
      if (complete && (root === null || depth < root.depth || (depth === root.depth && at < root.at)))
        root = { at: at, depth: depth };
    });
    var shownName = chosen.length ? chosen[0].path.split('/')[0] : '';
    if (!root) {
      var best = folders[''] || folders[shownName] || {};
      return { name: shownName, missing: GameFolders.filter(function (name) {
        return !best[name];
      }) };
    }
    var prefix = root.at ? root.at + '/' : '';
    var files = [];
    chosen.forEach(function (item) {
      if (item.path.slice(0, prefix.length) !== prefix) return;
      var parts = item.path.slice(prefix.length).split('/');
      var top = parts[0].toUpperCase();
      if (parts.length === 1 ? TopFiles.indexOf(top) < 0 : GameFolders.indexOf(top) < 0) return;
      if (/\.dll$/i.test(parts[parts.length - 1])) return;
      parts[0] = top;
      files.push({ path: parts.join('/'), file: item.file });
    });
    var name = root.at ? root.at.split('/').pop() : shownName;
    return { name: name || shownName, files: files };
  }

  // The folder chooser's files.
  function fromChooser(list) {
    return Array.prototype.map.call(list, function (file) {
      return { path: file.webkitRelativePath || file.name, file: file };
    });
  }

  // The dropped items, folders walked through.
  function fromDrop(items) {
    var entries = [];
    Array.prototype.forEach.call(items, function (item) {
      var entry = item.webkitGetAsEntry && item.webkitGetAsEntry();
      if (entry) entries.push(entry);
    });
    var found = [];
    function walk(entry) {
      if (entry.isFile) {
        return new Promise(function (resolve, reject) { entry.file(resolve, reject); })
            .then(function (file) {
              found.push({ path: entry.fullPath.replace(/^\/+/, ''), file: file });
            });
      }
      var reader = entry.createReader();
      // A folder is read in batches until one comes back empty.
      function next() {
        return new Promise(function (resolve, reject) { reader.readEntries(resolve, reject); })
            .then(function (batch) {
              if (!batch.length) return;
              return Promise.all(batch.map(walk)).then(next);
            });
      }
      return next();
    }
    return Promise.all(entries.map(walk)).then(function () { return found; });
  }

  // --- keeping ---

  function openDatabase() {
    return new Promise(function (resolve, reject) {
      var request = indexedDB.open(DatabaseName, 1);
      request.onupgradeneeded = function () {
        request.result.createObjectStore(StoreName, { keyPath: 'path' });
      };
      request.onsuccess = function () { resolve(request.result); };
      request.onerror = function () { reject(request.error); };
    });
  }
  function finished(transaction) {
    return new Promise(function (resolve, reject) {
      transaction.oncomplete = function () { resolve(); };
      transaction.onerror = transaction.onabort = function () {
        reject(transaction.error || new Error('aborted'));
      };
    });
  }

  function keptFolder() {
    try {
      var kept = localStorage.getItem(KeptKey);
      return kept ? JSON.parse(kept) : null;
    } catch (error) {
      return null;  // no storage for this page: nothing was kept
    }
  }

  // Replaces whatever was kept by these files. The files go in as they are (the browser copies
  // them into its storage), so choosing a folder holds none of it in memory.
  function keep(game) {
    return openDatabase().then(function (database) {
      var transaction = database.transaction(StoreName, 'readwrite');
      var store = transaction.objectStore(StoreName);
      store.clear();
      game.files.forEach(function (item) { store.put({ path: item.path, blob: item.file }); });
      return finished(transaction).then(function () { database.close(); });
    }).then(function () {
      var bytes = game.files.reduce(function (sum, item) { return sum + item.file.size; }, 0);
      localStorage.setItem(KeptKey, JSON.stringify({ name: game.name, files: game.files.length,
                                                     bytes: bytes }));
    });
  }

  // The kept files as the loader takes them: [{ path, bytes }].
  function readKept() {
    return openDatabase().then(function (database) {
      var request = database.transaction(StoreName).objectStore(StoreName).getAll();
      return new Promise(function (resolve, reject) {
        request.onsuccess = function () { database.close(); resolve(request.result); };
        request.onerror = function () { database.close(); reject(request.error); };
      });
    }).then(function (records) {
      if (!records.length) throw new Error(text().empty);
      return Promise.all(records.map(function (record) {
        return record.blob.arrayBuffer().then(function (buffer) {
          return { path: record.path, bytes: new Uint8Array(buffer) };
        });
      }));
    });
  }

  function forget() {
    try {
      localStorage.removeItem(KeptKey);
    } catch (error) { /* nothing was kept */ }
    return new Promise(function (resolve) {
      var request = indexedDB.deleteDatabase(DatabaseName);
      request.onsuccess = request.onerror = request.onblocked = function () { resolve(); };
    });
  }

  // --- the page ---

  var controls = document.getElementById('own-folder');
  var chooseButton = document.getElementById('own-folder-choose');
  var forgetButton = document.getElementById('own-folder-forget');
  var input = document.getElementById('own-folder-input');
  var status = document.getElementById('own-folder-status');
  var note = document.getElementById('own-folder-note');
  var busy = false;

  function show() {
    var kept = page.ownFolder;
    chooseButton.textContent = text().choose;
    forgetButton.textContent = text().forget;
    forgetButton.hidden = !kept;
    note.textContent = text().local;
    if (!busy) {
      status.textContent = kept ? format(text().playing, { name: kept.name }) : '';
      status.hidden = !kept;
    }
    controls.hidden = false;
  }

  function tell(message) {
    var box = document.getElementById('own-message');
    document.getElementById('own-message-caption').textContent = text().caption;
    document.getElementById('own-message-text').textContent = message;
    box.classList.add('open');
    document.getElementById('canvas').style.cursor = 'default';
    document.getElementById('own-message-ok').focus();
    page.ownFolderMessages = (page.ownFolderMessages || []).concat([message]);
  }
  document.getElementById('own-message-ok').addEventListener('click', function () {
    document.getElementById('own-message').classList.remove('open');
    document.getElementById('canvas').style.cursor = 'none';
  });

  // A chosen or dropped tree: kept, then played from the start.
  function take(chosen) {
    if (busy) return;
    Promise.resolve(chosen).then(function (tree) {
      if (!tree.length) {
        tell(text().empty);
        return;
      }
      var game = gameFiles(tree);
      if (!game.files) {
        tell(format(text().notGame, { name: game.name,
                                      missing: game.missing.join(text().listSeparator) }));
        return;
      }
      busy = true;
      status.hidden = false;
      status.textContent = format(text().keeping, { count: game.files.length });
      return keep(game).then(function () {
        location.reload();
      });
    }).catch(function (error) {
      busy = false;
      show();
      tell(format(text().keepFailed, { why: String(error && error.message || error) }));
    });
  }

  chooseButton.addEventListener('click', function () { input.click(); });
  input.addEventListener('change', function () {
    var chosen = fromChooser(input.files);
    input.value = '';
    take(chosen);
  });
  forgetButton.addEventListener('click', function () {
    forget().then(function () { location.reload(); });
  });
  document.addEventListener('dragover', function (event) {
    if (event.dataTransfer && Array.prototype.indexOf.call(event.dataTransfer.types, 'Files') >= 0) {
      event.preventDefault();
      event.dataTransfer.dropEffect = 'copy';
    }
  });
  document.addEventListener('drop', function (event) {
    if (!event.dataTransfer || !event.dataTransfer.items || !event.dataTransfer.items.length)
      return;
    event.preventDefault();
    take(fromDrop(event.dataTransfer.items));
  });

  function start(loader) {
    var kept = keptFolder();
    page.ownFolder = kept;
    show();
    if (window.tilegameScreen) window.tilegameScreen.place();
    if (!kept) {
      loader.start();
      return;
    }
    loader.start({
      files: readKept().catch(function (error) {
        // What cannot be read back is forgotten: the next visit plays the page's data set.
        return forget().then(function () { throw error; });
      }),
    });
  }

  window.tilegameOwnFolder = { start: start, forget: forget };
})();
