// How the browser build reaches the player, in headless Chromium: the language the page and
// the data set take (the browser's languages, and ?lang= over them); the page's own message,
// not an endless "loading", when a data file answers 404 and when WebAssembly or WebGL 2 is
// missing; another file source in place of the data set; the precompressed copies served with
// their encoding and type and decoded to the very bytes of the file; the web app manifest with
// its icons; a second visit with the network gone that still reaches the match; and a new build
// whose service worker replaces the old cache.
//
// node LoadTest.mjs WEB_BUILD [--chromium PATH]

import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { get } from 'node:http';
import { join } from 'node:path';
import { brotliDecompressSync, gunzipSync } from 'node:zlib';
import { Browser } from './Browser.mjs';
import { serve } from './Serve.mjs';
import { buildRecord, copyBuild, dataFileName } from './WebBuild.mjs';

const [webBuild, ...options] = process.argv.slice(2);
const at = options.indexOf('--chromium');
const chromium = at >= 0 ? options[at + 1] : 'chromium';
const build = buildRecord(webBuild);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const MatchFile = 'MST/G_BACK.mst';
const cleanUps = [];

function check(condition, what) {
  if (!condition) throw new Error(what);
}

// A browser whose languages are `language` (headless Chromium takes them from --accept-lang;
// --lang sets its own interface language).
async function browserIn(language) {
  const extra = [`--lang=${language}`, `--accept-lang=${language}`];
  const browser = await Browser.launch(chromium, { extra });
  cleanUps.push(() => browser.child.exitCode === null && browser.close());
  return browser;
}

const pageTexts = async (browser) => browser.evaluate(`JSON.stringify({
  language: tilegame.language, html: document.documentElement.lang,
  again: document.querySelector('[data-text="again"]').textContent,
  englishSet: FS.analyzePath('/SYSTEM/LANGUAGE.TXT').exists })`);

async function languages(server) {
  const cases = [
    // browser languages, query, expected language
    ['en-US', '', 'en'],
    ['ja', '', 'ja'],
    ['ja', '?lang=en', 'en'],
    ['en-US', '?lang=ja', 'ja'],
  ];
  for (const [browserLanguage, query, expected] of cases) {
    const browser = await browserIn(browserLanguage);
    await browser.open(`${server.url}tilegame.html${query}`);
    await browser.waitFor('tilegame.firstFrame !== null', 60, 'the first frame');
    const seen = JSON.parse(await pageTexts(browser));
    const again = expected === 'ja' ? 'もう一度遊ぶ' : 'Play again';
    check(seen.language === expected && seen.html === expected && seen.again === again &&
          seen.englishSet === (expected === 'en'),
          `${browserLanguage}${query}: ${JSON.stringify(seen)}, not ${expected}`);
    // Only the files of the set played are fetched.
    const fetched = await browser.evaluate(
        `performance.getEntriesByType('resource').map((e) => new URL(e.name).pathname.slice(1))
             .filter((name) => name.startsWith('data/'))`);
    const names = new Set(build.sets[expected].map((f) => f.name));
    check(fetched.length > 0 && fetched.every((name) => names.has(name)),
          `${browserLanguage}${query}: fetched files of the other set`);
    check(new Set(fetched).size === fetched.length,
          `${browserLanguage}${query}: a file fetched twice`);
    await browser.close();
    console.log(`languages ${browserLanguage}${query || ''}: ${expected}, page texts and data set`);
  }
}

// A copy of the build without one data file: the page names it and the game shows no message.
async function missingFile() {
  const folder = copyBuild(webBuild);
  cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
  const name = dataFileName(folder, 'ja', 'MST/C_BACK.mst');
  for (const suffix of ['', '.gz', '.br']) rmSync(join(folder, name + suffix));
  const server = await serve(folder);
  cleanUps.push(() => server.close());
  const browser = await browserIn('ja');
  await browser.open(`${server.url}tilegame.html`);
  await browser.waitFor('!!tilegame.failure', 60, 'the page message for the missing file');
  const shown = await browser.evaluate(`JSON.stringify({
    open: document.getElementById('failure').classList.contains('open'),
    caption: document.getElementById('failure-caption').textContent,
    text: document.getElementById('failure-text').textContent,
    status: getComputedStyle(document.getElementById('status')).display,
    messages: tilegame.messages.length })`);
  const seen = JSON.parse(shown);
  check(seen.open && seen.caption === 'ゲームを開始できません' &&
        seen.text.includes('[MST/C_BACK.mst]') && seen.text.includes('404') &&
        seen.status === 'none' && seen.messages === 0,
        `missing file: ${shown}`);
  await browser.close();
  console.log('missing data file: the page says which and why; no game message');
}

// What the browser lacks, put in place before the page's scripts run.
async function missingFeatures(server) {
  const cases = [
    ['WebAssembly', 'delete window.WebAssembly;', 'WebAssembly'],
    ['WebGL 2', `(() => { const original = HTMLCanvasElement.prototype.getContext;
       HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
         return kind === 'webgl2' ? null : original.call(this, kind, ...rest); }; })();`,
     'WebGL 2'],
  ];
  for (const [what, script, named] of cases) {
    const browser = await browserIn('en-US');
    await browser.open(`${server.url}tilegame.html`, {
      before: () => browser.send('Page.addScriptToEvaluateOnNewDocument', { source: script }),
    });
    await browser.waitFor('!!tilegame.failure', 20, `the message for missing ${what}`);
    const text = await browser.evaluate('document.getElementById("failure-text").textContent');
    const started = await browser.evaluate('typeof FS !== "undefined"');
    check(text.includes(named) && !started,
          `missing ${what}: "${text}", program started: ${started}`);
    await browser.close();
    console.log(`missing ${what}: the page says so and does not start the program`);
  }
}

// Closes the tabs of the game, so that only the next one plays (a blank tab keeps the browser).
async function closeTabs(browser) {
  const { targetId: blank } = await browser.send('Target.createTarget', { url: 'about:blank' },
                                                 null);
  const { targetInfos } = await browser.send('Target.getTargets', {}, null);
  for (const target of targetInfos) {
    if (target.type === 'page' && target.targetId !== blank)
      await browser.send('Target.closeTarget', { targetId: target.targetId }, null);
  }
}

// Installable: the browser reads the manifest without errors, and its icons are there.
async function manifest(server) {
  const browser = await browserIn('ja');
  await browser.open(`${server.url}tilegame.html`);
  const { errors, data } = await browser.send('Page.getAppManifest');
  const parsed = JSON.parse(data);
  const sizes = parsed.icons.map((icon) => icon.sizes);
  check(errors.length === 0 && parsed.display === 'standalone' &&
        parsed.orientation === 'landscape' && sizes.includes('192x192') &&
        sizes.includes('512x512'), `manifest: ${JSON.stringify({ errors, parsed })}`);
  for (const icon of parsed.icons) {
    const { headers, body } = await fetchRaw(`${server.url}${icon.src}`, 'identity');
    check(headers['content-type'] === 'image/png' && body.subarray(1, 4).toString() === 'PNG',
          `icon ${icon.src}`);
  }
  await browser.close();
  console.log(`manifest: standalone, landscape, icons ${sizes.join(', ')}`);
}

// Another file source handed to the loader in place of the data set (what a player's own game
// folder comes through): the game plays from it, and nothing of the default set is fetched.
async function otherSource(server) {
  const browser = await browserIn('ja');
  const takeOver = `(() => {
    let loader;
    Object.defineProperty(window, 'tilegameLoader', {
      configurable: true,
      get: () => loader,
      set: (value) => {
        const start = value.start;
        value.start = () => start({ files: Promise.all(
            tilegameBuild.sets.ja.filter((file) => file.name).map((file) =>
                fetch(file.name + '?own').then((response) => response.arrayBuffer())
                    .then((bytes) => ({ path: '/' + file.path,
                                        bytes: new Uint8Array(bytes) })))) });
        loader = value;
      },
    });
  })();`;
  await browser.open(`${server.url}tilegame.html`, {
    before: () => browser.send('Page.addScriptToEvaluateOnNewDocument', { source: takeOver }),
  });
  await browser.waitFor(`tilegame.opened.includes('MST/T_BACK.mst') || !!tilegame.failure ||
                         tilegame.messages.length > 0`, 60, 'the title from the other source');
  const seen = JSON.parse(await browser.evaluate(`JSON.stringify({
    failure: tilegame.failure, messages: tilegame.messages,
    loaderFetched: performance.getEntriesByType('resource').map((e) => new URL(e.name))
        .filter((url) => url.pathname.startsWith('/data/') && url.search !== '?own').length })`));
  check(!seen.failure && seen.messages.length === 0 && seen.loaderFetched === 0,
        `other source: ${JSON.stringify(seen)}`);
  await browser.close();
  console.log('another file source: the game plays from it, the data set is not fetched');
}

function fetchRaw(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    get(url, { headers: { 'Accept-Encoding': acceptEncoding } }, (response) => {
      const parts = [];
      response.on('data', (part) => parts.push(part));
      response.on('end', () => resolve({ headers: response.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

// Each encoding as asked for, decoded to the file's bytes; the browser gets brotli and the
// WebAssembly type, and plays.
async function compressed(server) {
  const decoders = { br: brotliDecompressSync, gzip: gunzipSync, identity: (bytes) => bytes };
  const files = [[build.program.wasm.name, 'application/wasm'],
                 [dataFileName(webBuild, 'ja', 'AMK/LOGO.mst'), 'application/octet-stream'],
                 ['tilegame.html', 'text/html; charset=utf-8']];
  for (const [name, type] of files) {
    const original = readFileSync(join(webBuild, name));
    for (const [accept, encoding] of [['br, gzip', 'br'], ['gzip, deflate', 'gzip'],
                                      ['identity', 'identity'], ['br;q=0, gzip', 'gzip']]) {
      const { headers, body } = await fetchRaw(`${server.url}${name}`, accept);
      const sent = headers['content-encoding'] ?? 'identity';
      check(sent === encoding && headers['content-type'] === type &&
            decoders[encoding](body).equals(original),
            `${name} for "${accept}": ${sent}, ${headers['content-type']}, ${body.length} bytes`);
      if (encoding !== 'identity') check(body.length < original.length, `${name}: not smaller`);
    }
  }
  const browser = await browserIn('ja');
  const seen = new Map();
  browser.listeners.push((message) => {
    if (message.method === 'Network.responseReceived')
      seen.set(new URL(message.params.response.url).pathname, message.params.response.headers);
  });
  await browser.open(`${server.url}tilegame.html`,
                     { before: () => browser.send('Network.enable') });
  await browser.waitFor('tilegame.firstFrame !== null', 60, 'the first frame');
  const wasm = seen.get(`/${build.program.wasm.name}`) ?? {};
  const encoding = (headers) => headers['Content-Encoding'] ?? headers['content-encoding'];
  check(encoding(wasm) === 'br' &&
        (wasm['Content-Type'] ?? wasm['content-type']) === 'application/wasm',
        `the browser's WebAssembly response: ${JSON.stringify(wasm)}`);
  const data = [...seen].filter(([path]) => path.startsWith('/data/'));
  check(data.length > 0 && data.every(([, headers]) => encoding(headers) === 'br'),
        'data files not sent compressed');
  await browser.close();
  console.log('precompressed copies: brotli, gzip or none as asked, decoded to the same bytes');
}

// The first visit plays on until every file is in; the second, with the server gone and the
// browser offline, plays from the service worker's cache into the match. Then a new build on
// the same address replaces the cache.
async function offline() {
  const folder = copyBuild(webBuild);
  cleanUps.push(() => rmSync(folder, { recursive: true, force: true }));
  let server = await serve(folder);
  const port = Number(new URL(server.url).port);
  const browser = await browserIn('ja');
  await browser.open(`${server.url}tilegame.html`);
  await browser.waitFor('tilegame.allFilesHere === true', 120, 'every file of the first visit');
  await browser.waitFor(
      'navigator.serviceWorker.getRegistration().then((r) => !!(r && r.active))', 30,
      'the active service worker');
  server.close();

  await closeTabs(browser);
  const offlineLink = { offline: true, latency: 0, downloadThroughput: -1, uploadThroughput: -1 };
  await browser.open(`${server.url}tilegame.html`, {
    before: async () => {
      await browser.send('Network.enable');
      await browser.send('Network.emulateNetworkConditions', offlineLink);
    },
  });
  await browser.waitFor(`typeof tilegame === 'object' && tilegame.opened &&
                         tilegame.opened.includes(${JSON.stringify(MatchFile)})`, 180,
                        'the match on the offline visit');
  await sleep(2000);
  const state = JSON.parse(await browser.evaluate(
      'JSON.stringify({ failure: tilegame.failure, messages: tilegame.messages, ' +
      'ended: tilegame.ended, controlled: !!navigator.serviceWorker.controller })'));
  check(!state.failure && state.messages.length === 0 && !state.ended && state.controlled,
        `offline visit: ${JSON.stringify(state)}`);
  console.log('second visit offline: from the service worker into the match');

  // A new build: every hashed name stays, the version (and so the cache) changes.
  const version = build.version;
  const renewed = 'f'.repeat(16);
  for (const file of ['tilegame.html', 'sw.js']) {
    const path = join(folder, file);
    const text = readFileSync(path, 'utf8').split(version).join(renewed);
    for (const suffix of ['.gz', '.br']) rmSync(path + suffix);
    writeFileSync(path, text);
  }
  server = await serve(folder, { port });
  cleanUps.push(() => server.close());
  await closeTabs(browser);
  await browser.open(`${server.url}tilegame.html`);
  await browser.waitFor(`caches.keys().then((keys) => keys.length === 1 &&
                                                      keys[0] === 'tilegame-${renewed}')`, 60,
                        'the new build\'s cache in place of the old');
  const kept = await browser.evaluate(`caches.open('tilegame-${renewed}')
      .then((cache) => cache.keys())
      .then((keys) => keys.map((k) => new URL(k.url).pathname.slice(1)))`);
  const wanted = build.sets.ja.filter((f) => f.name).map((f) => f.name);
  check(wanted.every((name) => kept.includes(name)),
        `the new cache lacks ${wanted.filter((name) => !kept.includes(name)).length} data files`);
  await browser.close();
  console.log(`new build: its worker replaced the cache, keeping the ${kept.length} files ` +
              'it lists');
}

let failed = false;
const server = await serve(webBuild);
cleanUps.push(() => server.close());
try {
  await languages(server);
  await missingFile();
  await missingFeatures(server);
  await otherSource(server);
  await compressed(server);
  await manifest(server);
  await offline();
  console.log('PASS');
} catch (error) {
  failed = true;
  console.error(`FAIL: ${error.message}`);
} finally {
  for (const cleanUp of cleanUps.reverse()) {
    try { await cleanUp(); } catch { /* already gone */ }
  }
}
process.exit(failed ? 1 : 0);
