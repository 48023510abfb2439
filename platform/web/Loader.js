// Brings the browser game to the page: picks the language, checks what the browser must offer,
// fetches the program and the files of the first scene, starts the program as soon as those are
// there and fetches the rest of the data set in the background, in the order the scenes ask for
// it. A file the game opens before it has arrived is moved to the front of the queue and the
// game waits for it (platform/web/WebFileArrival.cpp). The page shows the bytes received of the
// bytes needed, and says in words when a file cannot be fetched or the browser lacks
// WebAssembly or WebGL 2. Fetched files go into the cache of this build's service worker
// (sw.js), so a second visit plays offline.
//
// The build (Package.mjs) writes `tilegameBuild` into the page: the version, the program's
// hashed file names and, per language, the data set as { path, name, size, start }.
//
// The page starts the game with tilegameLoader.start(). Another file source may be given
// instead of the data set: tilegameLoader.start({ files }) with `files` an array (or a promise
// of one) of { path, bytes } (path relative to the game folder with '/' separators, bytes a
// Uint8Array); the program then starts once all of them are in its file system, and nothing of
// the default data set is fetched. tilegameLoader.language is the page's language ('ja', 'en').
(function () {
  'use strict';

  var build = window.tilegameBuild;
  var page = window.tilegame;

  var texts = {
    ja: {
      loading: '読み込み中…',
      ended: 'ゲームは終了しました。',
      again: 'もう一度遊ぶ',
      reload: '再読み込み',
      failureCaption: 'ゲームを開始できません',
      fetchFailed: 'ゲームのファイルを読み込めませんでした。\n[{file}]（{why}）\n\n' +
                   'ネットワークの接続を確かめてから、ページを読み込み直してください。',
      noWebAssembly: 'このブラウザーはWebAssemblyに対応していないため、ゲームを動かせません。\n' +
                     '新しいブラウザーでお試しください。',
      noWebGl: 'このブラウザーではWebGL 2が使えないため、ゲームを表示できません。\n' +
               'ハードウェアアクセラレーションを有効にするか、別のブラウザーでお試しください。',
      ownFiles: 'ゲームのフォルダーを読み込めませんでした。\n（{why}）',
    },
    en: {
      loading: 'Loading…',
      ended: 'The game has ended.',
      again: 'Play again',
      reload: 'Reload',
      failureCaption: 'The game cannot start',
      fetchFailed: 'A file of the game could not be fetched.\n[{file}] ({why})\n\n' +
                   'Check the network connection, then reload the page.',
      noWebAssembly: 'The game cannot run: this browser does not support WebAssembly.\n' +
                     'Try a current browser.',
      noWebGl: 'The game cannot be shown: this browser does not offer WebGL 2.\n' +
               'Turn on hardware acceleration, or try another browser.',
      ownFiles: 'The game folder could not be read.\n({why})',
    },
  };

  // ?lang=ja or ?lang=en, else the browser's first language: Japanese for ja*, else English.
  function chooseLanguage() {
    var asked = new URLSearchParams(location.search).get('lang');
    if (asked === 'ja' || asked === 'en') return asked;
    var preferred = (navigator.languages && navigator.languages[0]) || navigator.language || '';
    return /^ja\b/i.test(preferred) ? 'ja' : 'en';
  }
  var language = chooseLanguage();
  var text = texts[language];
  document.documentElement.lang = language;
  Array.prototype.forEach.call(document.querySelectorAll('[data-text]'), function (element) {
    element.textContent = text[element.getAttribute('data-text')];
  });

  function format(template, values) {
    return template.replace(/\{(\w+)\}/g, function (all, key) { return values[key]; });
  }

  // What tests and the benchmark read besides the page's own record.
  page.language = language;
  page.failure = null;
  page.opened = [];
  page.waits = [];
  page.progress = { received: 0, needed: 0 };

  var statusBox = document.getElementById('status');
  var statusText = document.getElementById('status-text');
  var progressBar = document.getElementById('progress');

  function megabytes(bytes) { return (bytes / 1e6).toFixed(1); }
  function showProgress(received, needed) {
    statusBox.style.display = '';
    statusText.textContent = text.loading + ' ' + megabytes(received) + ' / ' +
                             megabytes(needed) + ' MB';
    progressBar.max = Math.max(needed, 1);
    progressBar.value = Math.min(received, needed);
  }

  // A page-level message in place of an endless "loading"; the game stays where it is.
  function fail(message) {
    if (page.failure) return;
    page.failure = message;
    statusBox.style.display = 'none';
    document.getElementById('failure-caption').textContent = text.failureCaption;
    document.getElementById('failure-text').textContent = message;
    document.getElementById('failure').classList.add('open');
    document.getElementById('canvas').style.cursor = 'default';
  }
  document.getElementById('failure-reload').addEventListener('click', function () {
    location.reload();
  });

  function FetchFailure(file, why) {
    this.file = file;
    this.why = why;
  }
  function failFetch(failure) {
    fail(format(text.fetchFailed, { file: failure.file, why: failure.why }));
  }

  // The cache the service worker serves from. Until it controls the page (a first visit), the
  // page puts what it fetched there itself.
  var cacheName = build ? 'tilegame-' + build.version : null;
  // `body` is a Response, or bytes.
  function remember(url, body) {
    if (!cacheName || !window.caches || !window.isSecureContext) return;
    if (navigator.serviceWorker && navigator.serviceWorker.controller) return;
    var response = body instanceof Response ? body : new Response(body, {
      headers: { 'Content-Type': 'application/octet-stream' },
    });
    caches.open(cacheName).then(function (cache) {
      return cache.put(new URL(url, location.href), response);
    }).catch(function () { /* without a cache the game still plays online */ });
  }

  // Fetches a file as bytes, counting what arrives; a network failure is tried twice more.
  function fetchBytes(url, shownName, counted) {
    function attempt(triesLeft) {
      return fetch(url).then(function (response) {
        if (!response.ok) {
          throw new FetchFailure(shownName, 'HTTP ' + response.status +
                                            (response.statusText ? ' ' + response.statusText : ''));
        }
        var reader = response.body.getReader();
        var parts = [];
        var length = 0;
        function pump() {
          return reader.read().then(function (step) {
            if (step.done) return;
            parts.push(step.value);
            length += step.value.length;
            counted(step.value.length);
            return pump();
          });
        }
        return pump().then(function () {
          var bytes = new Uint8Array(length);
          var at = 0;
          parts.forEach(function (part) { bytes.set(part, at); at += part.length; });
          return bytes;
        });
      }).catch(function (error) {
        if (error instanceof FetchFailure) throw error;
        if (triesLeft > 0) {
          return new Promise(function (resolve) { setTimeout(resolve, 1000); })
              .then(function () { return attempt(triesLeft - 1); });
        }
        throw new FetchFailure(shownName, String(error && error.message || error));
      });
    }
    return attempt(2);
  }

  // The data set: one entry per hashed name (identical files share one), each with the paths
  // it fills, fetched at most MaxFetches at a time.
  var MaxFetches = 4;
  var entries = [];
  var byPath = Object.create(null);
  var queue = [];
  var running = 0;
  var background = false;  // true once the first frame is out
  var fsReady = false;
  var startPending = 0;
  var startReady = null;  // resolves when the first scene's files are there

  function writeFile(path, bytes) {
    var slash = path.lastIndexOf('/');
    if (slash > 0) FS.createPath('/', path.slice(0, slash), true, true);
    FS.writeFile('/' + path, bytes);
  }

  function arrived(entry, bytes) {
    entry.state = 'here';
    entry.bytes = bytes;
    if (fsReady) {
      entry.paths.forEach(function (path) { writeFile(path, bytes); });
      entry.bytes = null;
    }
    if (entry.waitingSince !== undefined) {
      page.waits.push({ file: entry.paths[0], ms: performance.now() - entry.waitingSince });
      entry.waitingSince = undefined;
      if (!entries.some(function (e) { return e.waitingSince !== undefined; }) && page.firstFrame)
        statusBox.style.display = 'none';
    }
    if (entry.start && --startPending === 0) startReady();
    remember(entry.name, bytes);
  }

  function pumpQueue() {
    while (running < MaxFetches && queue.length && !page.failure) {
      var entry = queue[0];
      if (!entry.start && !background && entry.waitingSince === undefined) break;
      queue.shift();
      if (entry.state !== 'queued') continue;
      entry.state = 'fetching';
      ++running;
      fetchEntry(entry);
    }
    if (!queue.length && !running && background) everythingHere();
  }

  function fetchEntry(entry) {
    fetchBytes(entry.name, entry.paths[0], function (count) {
      entry.received += count;
      if (entry.start) {
        page.progress.received += count;
        if (!page.firstFrame) showProgress(page.progress.received, page.progress.needed);
      } else if (entry.waitingSince !== undefined) {
        showProgress(entry.received, entry.size);
      }
    }).then(function (bytes) {
      --running;
      arrived(entry, bytes);
      pumpQueue();
    }, function (failure) {
      --running;
      entry.state = 'failed';
      failFetch(failure);
    });
  }

  // The plug-in linked into the program stands in for this file: it only has to be there.
  var BuiltInPlugin = 'SYSTEM/imgplugin.dll';
  function addBuiltIn(path) {
    var placeholder = { paths: [path], state: 'here', bytes: new Uint8Array(0) };
    entries.push(placeholder);
    byPath[path] = placeholder;
    if (fsReady) writeFile(path, placeholder.bytes);
  }

  function setUpDataSet(files) {
    var byName = Object.create(null);
    files.forEach(function (file) {
      if (file.builtIn) {
        addBuiltIn(file.path);
        return;
      }
      var entry = byName[file.name];
      if (!entry) {
        entry = byName[file.name] = { name: file.name, size: file.size, paths: [],
                                      state: 'queued', received: 0, start: !!file.start };
        entries.push(entry);
        queue.push(entry);
        if (entry.start) {
          ++startPending;
          page.progress.needed += file.size;
        }
      }
      entry.paths.push(file.path);
      byPath[file.path] = entry;
    });
  }

  // Called by the program before it opens a file (WebFileArrival.cpp).
  var files = {
    onItsWay: function (path) {
      path = path.replace(/^(\.\/|\/)+/, '');
      var entry = byPath[path];
      if (!entry || entry.state === 'here') return false;
      if (entry.waitingSince === undefined) {
        entry.waitingSince = performance.now();
        var at = queue.indexOf(entry);
        if (at > 0) {
          queue.splice(at, 1);
          queue.unshift(entry);
        }
        pumpQueue();
      }
      return true;
    },
    opened: function (path) {
      if (page.opened.length < 10000) page.opened.push(path.replace(/^(\.\/|\/)+/, ''));
    },
  };

  // Writes what has arrived, and an empty stand-in for each file still on its way, so that the
  // game's folder listings and name look-ups see the whole data set from the start.
  function fillFileSystem() {
    fsReady = true;
    entries.forEach(function (entry) {
      entry.paths.forEach(function (path) {
        writeFile(path, entry.state === 'here' ? entry.bytes : new Uint8Array(0));
      });
      if (entry.state === 'here') entry.bytes = null;
    });
  }

  var everythingHereOnce = false;
  function everythingHere() {
    if (everythingHereOnce) return;
    everythingHereOnce = true;
    page.allFilesHere = true;
    registerWorker();
  }

  function registerWorker() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext || !cacheName) return;
    navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' }).catch(function (error) {
      console.warn('tilegame: no offline play (' + error.message + ')');
    });
  }

  // The program: its WebAssembly module compiled while it streams in (the stream is counted on
  // its way to the compiler), and its script, run once the browser has passed its checks.
  function startProgram(programFiles) {
    var Module = window.Module;
    page.progress.needed += programFiles.js.size + programFiles.wasm.size;
    var name = programFiles.wasm.name;
    var compiled = fetch(name).then(function (response) {
      if (!response.ok) throw new FetchFailure(name, 'HTTP ' + response.status);
      remember(name, response.clone());
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, controller) {
          page.progress.received += chunk.length;
          if (!page.firstFrame) showProgress(page.progress.received, page.progress.needed);
          controller.enqueue(chunk);
        },
      }));
      var streamed = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
      if (WebAssembly.compileStreaming) return WebAssembly.compileStreaming(streamed);
      return streamed.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
    });
    compiled.catch(function (failure) {
      if (failure instanceof FetchFailure) failFetch(failure);
      else if (failure instanceof TypeError) failFetch(new FetchFailure(name, failure.message));
      else fail(String(failure && failure.message || failure));
    });
    Module.locateFile = function (path) {
      return path === 'tilegame.wasm' ? name : path;
    };
    Module.instantiateWasm = function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) {
          receive(instance, module);
        });
      }).catch(function (failure) {
        fail(String(failure && failure.message || failure));
      });
      return {};
    };
    Module.preRun = [].concat(Module.preRun || [], function () {
      fillFileSystem();
      if (startPending > 0) {
        Module.addRunDependency('tilegame-first-files');
        startReady = (function (previous) {
          return function () {
            previous();
            Module.removeRunDependency('tilegame-first-files');
          };
        })(startReady);
      }
    });
    Module.tilegameFiles = files;

    // The rest of the set once the first frame is out: until then it would only compete with
    // the program's start for the link and the page's thread.
    var presented = Module.onPresent;
    Module.onPresent = function () {
      if (presented) presented.apply(this, arguments);
      if (!background) {
        background = true;
        pumpQueue();
      }
    };

    // The script is fetched at once and run as a script element (the browser parses it off
    // the page's thread) once the checks have passed.
    var preload = document.createElement('link');
    preload.rel = 'preload';
    preload.as = 'script';
    preload.href = programFiles.js.name;
    document.head.appendChild(preload);
    return function run() {
      var script = document.createElement('script');
      script.async = true;
      script.src = programFiles.js.name;
      script.onload = function () {
        page.progress.received += programFiles.js.size;
        if (!page.firstFrame) showProgress(page.progress.received, page.progress.needed);
      };
      script.onerror = function () {
        failFetch(new FetchFailure(programFiles.js.name, 'HTTP'));
      };
      document.body.appendChild(script);
    };
  }

  // The drawing buffer at the canvas's size in device pixels, as the program would set it
  // (WebGlSystem.cpp): sized before the context exists, it is made once at its size, where a
  // resize of a live context stalls the first frame until the graphics process has caught up.
  function sizeDrawingBuffer(canvas) {
    var box = canvas.getBoundingClientRect();
    var ratio = window.devicePixelRatio || 1;
    var width = Math.round(box.width * ratio);
    var height = Math.round(box.height * ratio);
    if (width > 0 && height > 0) {
      canvas.width = width;
      canvas.height = height;
    }
  }

  // The check makes the game canvas's own context, with the attributes the program asks for
  // (platform/web/WebGlSystem.cpp): the program's request then gets this very context, where a
  // throwaway context cost the start a second one.
  function webGl2Available() {
    try {
      var canvas = document.getElementById('canvas');
      sizeDrawingBuffer(canvas);
      return !!canvas.getContext('webgl2', {
        alpha: false, depth: false, stencil: false, antialias: false,
        preserveDrawingBuffer: false,
      });
    } catch (error) {
      return false;
    }
  }

  var started = false;
  function start(options) {
    if (started) return;
    started = true;
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      fail(text.noWebAssembly);
      return;
    }
    if (!build) {
      fail(format(text.fetchFailed, { file: 'tilegame.html', why: 'no build' }));
      return;
    }
    startReady = function () {};
    var own = options && options.files;
    if (own) {
      // Another source: everything it gives is there before the program starts.
      ++startPending;
      Promise.resolve(own).then(function (given) {
        var hasPlugin = false;
        given.forEach(function (file) {
          var path = file.path.replace(/^(\.\/|\/)+/, '');
          hasPlugin = hasPlugin || path.toLowerCase() === BuiltInPlugin.toLowerCase();
          entries.push({ paths: [path], state: 'here', bytes: file.bytes });
          if (fsReady) writeFile(path, file.bytes);
        });
        if (!hasPlugin) addBuiltIn(BuiltInPlugin);
        if (--startPending === 0) startReady();
      }, function (error) {
        fail(format(text.ownFiles, { why: String(error && error.message || error) }));
      });
    } else {
      setUpDataSet(build.sets[language] || build.sets.ja);
    }
    showProgress(0, 1);
    var run = startProgram(build.program);
    pumpQueue();
    // Making a WebGL context takes a while: the fetches are on their way meanwhile.
    if (!webGl2Available()) {
      fail(text.noWebGl);
      return;
    }
    run();
  }

  window.tilegameLoader = { language: language, start: start };
})();
