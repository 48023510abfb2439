// The player's own game folder in the browser build. A disc is written at test time: the default
// data set under "My Disc/ゲーム" with its folders named in other letter cases, the title's
// background redrawn in magenta by the data kit under a lower-case name, a Windows library and
// files the game does not read beside it. Chosen through the page's folder chooser
// (DOM.setFileInputFiles), the page plays it: the magenta title is seen, and no data file is
// fetched from the server. A reload plays it again from the browser's storage; the page's
// "forget" button returns to the page's own data set and empties the storage; the same folder
// dropped on the page is kept and played as well. A folder without SYSTEM and AMK is refused
// with a message naming them, and the game plays on.
//
// node OwnFolderTest.mjs WEB_BUILD GAME_DIR PAINT_TOOL OUT_DIR [--chromium PATH]

import { execFileSync } from 'node:child_process';
import { cpSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from './Browser.mjs';
import { decodePng, pixelAt } from './Png.mjs';
import { serve } from './Serve.mjs';

const [webBuild, gameDir, paintTool, outDir, ...options] = process.argv.slice(2);
const option = (name) => {
  const at = options.indexOf(name);
  return at >= 0 ? options[at + 1] : undefined;
};
const chromium = option('--chromium') ?? 'chromium';
mkdirSync(outDir, { recursive: true });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const note = (line) => console.log(line);
const check = (ok, what) => {
  if (!ok) throw new Error(what);
};

// The disc, and a folder that is no game folder.
function writeFolders(root) {
  const game = join(root, 'My Disc', 'ゲーム');
  for (const [from, to] of [['SYSTEM', 'system'], ['MST', 'Mst'], ['AMK', 'amk']])
    cpSync(join(gameDir, from), join(game, to), { recursive: true, dereference: true });
  const original = readFileSync(join(gameDir, 'MST', 'T_BACK.mst'));
  const [width, height] = [original.readUInt32LE(8), original.readUInt32LE(12)];
  rmSync(join(game, 'Mst', 'T_BACK.mst'));
  execFileSync(paintTool, [join(game, 'Mst', 't_back.MST'), String(width), String(height),
                           'FFFF00FF']);
  writeFileSync(join(game, 'system', 'FOREIGN.DLL'), Buffer.from('MZ not for this machine'));
  writeFileSync(join(root, 'My Disc', 'SETUP.EXE'), Buffer.from('MZ'));
  writeFileSync(join(game, 'README.TXT'), 'not read by the game');
  const notes = join(root, 'Notes');
  mkdirSync(join(notes, 'MST'), { recursive: true });
  writeFileSync(join(notes, 'MST', 'picture.mst'), Buffer.from('MST '));
  return { disc: join(root, 'My Disc'), notes };
}

// Polls `expression` across reloads (an evaluation may meet the page between two documents).
async function settle(browser, expression, seconds, what) {
  const end = performance.now() + seconds * 1000;
  for (;;) {
    try {
      const value = await browser.evaluate(expression);
      if (value) return value;
    } catch { /* the page is between two documents */ }
    if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(200);
  }
}

const isMagenta = ([r, g, b]) => r > 200 && g < 80 && b > 200;
const isTitleBlue = ([r, g, b]) => b > r + 30 && b > g + 20;

// The share of the picture's pixels (sampled) that `test` accepts.
async function share(browser, test, name) {
  const png = await browser.screenshot();
  if (name) writeFileSync(join(outDir, `${name}.png`), png);
  const picture = decodePng(png);
  let hits = 0, count = 0;
  for (let y = 0; y < picture.height; y += 8) {
    for (let x = 0; x < picture.width; x += 8) {
      ++count;
      if (test(pixelAt(picture, x, y))) ++hits;
    }
  }
  return hits / count;
}

async function untilSeen(browser, test, what, name) {
  const end = performance.now() + 90 * 1000;
  for (;;) {
    if ((await share(browser, test)) > 0.25) return share(browser, test, name);
    if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(250);
  }
}

async function chooseFolder(browser, path) {
  const { root } = await browser.send('DOM.getDocument', { depth: 0 });
  const { nodeId } = await browser.send('DOM.querySelector',
                                        { nodeId: root.nodeId, selector: '#own-folder-input' });
  await browser.send('DOM.setFileInputFiles', { nodeId, files: [path] });
}

// The folder dragged from the file manager and dropped on the picture.
async function dropFolder(browser, path) {
  const data = { items: [], files: [path], dragOperationsMask: 1 };
  for (const type of ['dragEnter', 'dragOver', 'drop'])
    await browser.send('Input.dispatchDragEvent', { type, x: 550, y: 300, data });
}

async function clickElement(browser, selector) {
  const box = JSON.parse(await browser.evaluate(
      `JSON.stringify(document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect())`));
  check(box.width > 0 && box.height > 0, `${selector} is not shown`);
  await browser.click(box.x + box.width / 2, box.y + box.height / 2);
}

let failed = false;
const folders = mkdtempSync(join(tmpdir(), 'tilegame-own-folder-'));
const server = await serve(webBuild);
// Wide enough for a band beside the 4:3 picture, where the page's controls are.
const browser = await Browser.launch(chromium, { width: 1100, height: 600 });
try {
  const { disc, notes } = writeFolders(folders);
  const requests = [];
  browser.listeners.push((message) => {
    if (message.method === 'Network.requestWillBeSent')
      requests.push({ method: message.params.request.method, url: message.params.request.url });
  });
  await browser.open(`${server.url}tilegame.html?lang=ja`,
                     { before: () => browser.send('Network.enable') });
  await browser.waitFor('tilegame.firstFrame !== null', 60, 'the first frame');

  await chooseFolder(browser, notes);
  await browser.waitFor('(tilegame.ownFolderMessages || []).length === 1', 10, 'the refusal');
  const refusal = (await browser.evaluate('tilegame.ownFolderMessages'))[0];
  const named = refusal.split('\n')[0];  // the folder and what it lacks
  check(named.includes('Notes') && named.includes('SYSTEM') && named.includes('AMK') &&
        !named.includes('MST'), `unexpected refusal: ${refusal}`);
  await share(browser, () => false, 'own-folder-refused');
  await clickElement(browser, '#own-message-ok');
  check(await browser.evaluate('tilegame.ownFolder === null && !tilegame.ended'),
        'a refused folder changed the game');
  note(`a folder without the game's folders: "${named}"`);

  await chooseFolder(browser, disc);
  const kept = await settle(browser, 'tilegame.ownFolder && tilegame.firstFrame !== null && ' +
                                     'tilegame.ownFolder', 60, 'the game from the chosen folder');
  check(kept.name === 'ゲーム', `kept as ${JSON.stringify(kept)}`);
  const fromServer = requests.length;
  const seen = await untilSeen(browser, isMagenta, 'the redrawn title', 'own-folder-title');
  const status = await browser.evaluate('document.getElementById("own-folder-status").textContent');
  check(status.includes('ゲーム'), `the page does not say which folder plays: ${status}`);
  note(`chosen "My Disc": ${kept.files} files of ${kept.name} kept, the magenta title ` +
       `covers ${(seen * 100).toFixed(0)} % of the page`);

  await browser.send('Page.reload');
  await settle(browser, 'tilegame.ownFolder && tilegame.firstFrame !== null', 60,
               'the game after the reload');
  await untilSeen(browser, isMagenta, 'the redrawn title after a reload', 'own-folder-again');
  const fetched = requests.slice(fromServer).filter((r) => r.url.includes('/data/'));
  check(!fetched.length, `the own folder's game fetched data: ${JSON.stringify(fetched)}`);
  check(!requests.some((r) => r.method !== 'GET'), 'the page sent something to the server');
  note('reloaded: played again from the browser\'s storage, no data file fetched, nothing sent');

  await clickElement(browser, '#own-folder-forget');
  await settle(browser, 'tilegame.ownFolder === null && tilegame.firstFrame !== null', 60,
               'the page\'s own game after forgetting');
  await untilSeen(browser, isTitleBlue, 'the default title', 'own-folder-forgotten');
  check((await share(browser, isMagenta)) < 0.01, 'the redrawn title is still seen');
  const left = await browser.evaluate(
      'indexedDB.databases().then((all) => all.map((d) => d.name).join() + ' +
      '(localStorage.getItem("tilegame.ownFolder") || ""))');
  check(!left.includes('tilegame'), `the forgotten folder is still kept: ${left}`);
  note('forgotten: the default title again, nothing kept');

  await dropFolder(browser, disc);
  const dropped = await settle(browser, 'tilegame.ownFolder && tilegame.firstFrame !== null && ' +
                                        'tilegame.ownFolder', 60, 'the game from the dropped folder');
  check(dropped.name === 'ゲーム' && dropped.files === kept.files,
        `the dropped folder was kept as ${JSON.stringify(dropped)}`);
  await untilSeen(browser, isMagenta, 'the redrawn title from the dropped folder');
  note('dropped on the page: the same files kept and played');

  if (browser.errors.length) throw new Error(`console errors: ${browser.errors.join('; ')}`);
  note('PASS');
} catch (error) {
  failed = true;
  console.error(`FAIL: ${error.message}`);
  try { await share(browser, () => false, 'own-folder-failure'); } catch { /* gone */ }
  console.error(`console: ${JSON.stringify(browser.console.slice(-20))}`);
} finally {
  await browser.close();
  server.close();
  rmSync(folders, { recursive: true, force: true });
}
process.exit(failed ? 1 : 0);
