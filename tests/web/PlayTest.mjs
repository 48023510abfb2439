// Plays the browser build in headless Chromium as a player meets it: the logo, the title and
// the story run by themselves; at the dealer decision the screen must match the native
// build's screenshot of that moment; a click on "odd" deals the hands; three turns of drawing
// and discarding follow; the console stays free of errors. Then the same build with a damaged
// picture in its data must show the load-failure overlay with its caption and end, and Escape
// must end the game.
//
// node PlayTest.mjs WEB_BUILD NATIVE_SHOTS OUT_DIR [--chromium PATH] [--measure SECONDS]

import { mkdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser } from './Browser.mjs';
import { comparePictures, decodePng, pixelAt } from './Png.mjs';
import { copyBuild, dataFileName } from './WebBuild.mjs';
import { serve } from './Serve.mjs';

const [webBuild, nativeShots, outDir, ...options] = process.argv.slice(2);
const option = (name) => {
  const at = options.indexOf(name);
  return at >= 0 ? options[at + 1] : undefined;
};
const chromium = option('--chromium') ?? 'chromium';
const measureSeconds = Number(option('--measure') ?? 0);
mkdirSync(outDir, { recursive: true });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const report = [];
function note(line) {
  console.log(line);
  report.push(line);
}

// Pixel tolerance between SwiftShader in the browser and Mesa's llvmpipe natively: filtering
// and blending round differently by a few steps; the cursor sprite covers a few pixels more.
const Tolerance = 12;
const SameShare = 0.985;
const DiceButtons = { left: 140, top: 316, right: 348, bottom: 346 };

function isTileFace([r, g, b]) {
  return r > 200 && g > 190 && b > 160;
}

async function shot(browser, name) {
  const png = await browser.screenshot();
  if (name) writeFileSync(join(outDir, `${name}.png`), png);
  return decodePng(png);
}

async function until(what, seconds, test) {
  const end = performance.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(200);
  }
}

async function play(browser, url) {
  await browser.open(url);
  await browser.waitFor('tilegame.firstFrame !== null', 60, 'the first frame');
  note(`page load to first frame: ${(await browser.evaluate('tilegame.firstFrame')).toFixed(0)} ms`);
  // The pointer rests where the game's cursor sprite covers nothing of interest.
  await browser.mouse('mouseMoved', 400, 200, { button: 'none' });
  // The logo fades in on white: wait until its picture stands out.
  await until('the logo', 20, async () => {
    const logo = await shot(browser, 'web-logo');
    const white = { ...logo, rgba: Buffer.alloc(logo.rgba.length, 255) };
    return comparePictures(logo, white, 56).same < 0.97;
  });

  // Through the title and the story to the dealer decision, saving what is seen on the way.
  const reference = decodePng(readFileSync(join(nativeShots, 'match-dice-choice.png')));
  let seen = 0;
  const started = performance.now();
  const dice = await until('the dealer decision', 120, async () => {
    const picture = await shot(browser);
    const elapsed = (performance.now() - started) / 1000;
    if (elapsed > seen * 4) writeFileSync(join(outDir, `web-on-the-way-${seen++}.png`),
                                          await browser.screenshot());
    const compared = comparePictures(picture, reference, Tolerance);
    // The dialog shows a moment before its buttons, which take clicks from then on.
    const buttons = comparePictures(picture, reference, Tolerance, DiceButtons);
    return compared.same >= SameShare && buttons.same >= SameShare ? compared : null;
  });
  await shot(browser, 'web-dice-choice');
  note(`dealer decision against the native screenshot: ${(dice.same * 100).toFixed(2)} % of ` +
       `pixels within ${Tolerance}, largest difference ${dice.largest}`);

  // Eight tiles, 64 pixels apart; a special tile's face is coloured, so most, not all, are pale.
  const dealt = (picture) => [0, 1, 2, 3, 4, 5, 6, 7].filter(
      (k) => isTileFace(pixelAt(picture, 36 + 64 * k, 530))).length >= 6;
  let clickedAt = -Infinity;
  await until('the deal', 30, async () => {
    const picture = await shot(browser);
    if (dealt(picture)) return true;
    // A click takes the buttons away; while they are still there it did not reach them, and a
    // player clicks again.
    const buttons = comparePictures(picture, reference, Tolerance, DiceButtons);
    if (buttons.same >= SameShare && performance.now() - clickedAt > 2000) {
      await browser.click(160, 326);
      clickedAt = performance.now();
    }
    return false;
  });
  await shot(browser, 'web-hands-dealt');

  // A turn: a click on the wall draws (it waits while the opponent plays), the drawn tile
  // stands apart at the right of the hand, and a click on it discards it.
  // Any tile there, a coloured special one too, is far redder than the green table.
  const drawn = async () => pixelAt(await shot(browser), 558, 530)[0] > 180;
  for (let turn = 1; turn <= 3; ++turn) {
    await until(`the draw of turn ${turn}`, 40, async () => {
      if (await drawn()) return true;
      await browser.click(155, 298);
      await sleep(300);
      return drawn();
    });
    await sleep(300);
    await browser.click(583, 528);
    await until(`the discard of turn ${turn}`, 10, async () => !(await drawn()));
  }
  await shot(browser, 'web-match');
  if (await browser.evaluate('tilegame.ended')) throw new Error('the game ended in the match');

  if (measureSeconds > 0) {
    const from = await browser.evaluate('tilegame.presents.length');
    await sleep(measureSeconds * 1000);
    const stamps = await browser.evaluate(`tilegame.presents.slice(${from})`);
    const intervals = stamps.slice(1).map((t, i) => t - stamps[i]);
    const steady = intervals.filter((d) => Math.abs(d - 1000 / 60) <= 2).length;
    note(`frames over ${measureSeconds} s of the match: ${stamps.length}, ` +
         `${(100 * steady / intervals.length).toFixed(1)} % of intervals within 16.67 ± 2 ms`);
  }
}

// A copy of the build whose picture file is all zeros, at the same size and place.
function damagedCopy(name) {
  const folder = copyBuild(webBuild);
  const file = join(folder, dataFileName(folder, 'ja', name));
  writeFileSync(file, Buffer.alloc(readFileSync(file).length));
  for (const suffix of ['.gz', '.br']) rmSync(file + suffix);
  return folder;
}

async function damaged(browser, url) {
  await browser.open(url);
  await browser.waitFor('tilegame.messages.length > 0', 90, 'the load failure message');
  const message = (await browser.evaluate('tilegame.messages'))[0];
  await shot(browser, 'web-load-failure');
  if (message.caption !== 'ファイルの読み込みに失敗しました' || !message.text.includes('T_BACK'))
    throw new Error(`unexpected message: ${JSON.stringify(message)}`);
  const box = await browser.evaluate(
      'JSON.stringify(document.getElementById("message-ok").getBoundingClientRect())');
  const { x, y, width, height } = JSON.parse(box);
  await browser.click(x + width / 2, y + height / 2);
  await browser.waitFor('tilegame.ended', 10, 'the end of the game after the message');
  note(`damaged MST/T_BACK.mst: "${message.caption}" shown over the page, then the ended page`);
}

// Escape ends the game at any time, and the page says so.
async function escape(browser, url) {
  await browser.open(url);
  await browser.waitFor('tilegame.firstFrame !== null', 60, 'the first frame');
  await browser.key('Escape', 'Escape', 27);
  await browser.waitFor('tilegame.ended && tilegame.exitCode === 0', 10, 'the end after Escape');
  await shot(browser, 'web-ended');
  note('Escape: the ended page, exit status 0');
}

let failed = false;
const server = await serve(webBuild);
const damagedFolder = damagedCopy('MST/T_BACK.mst');
const damagedServer = await serve(damagedFolder);
const browser = await Browser.launch(chromium);
try {
  // The native screenshots are of the Japanese data set.
  await play(browser, `${server.url}tilegame.html?lang=ja`);
  if (browser.errors.length) throw new Error(`console errors: ${browser.errors.join('; ')}`);
  await damaged(browser, `${damagedServer.url}tilegame.html?lang=ja`);
  await escape(browser, `${server.url}tilegame.html`);
  note('PASS');
} catch (error) {
  failed = true;
  console.error(`FAIL: ${error.message}`);
  try { await shot(browser, 'web-failure'); } catch { /* the browser may be gone */ }
  console.error(`console: ${JSON.stringify(browser.console.slice(-20))}`);
} finally {
  await browser.close();
  server.close();
  damagedServer.close();
  rmSync(damagedFolder, { recursive: true, force: true });
  writeFileSync(join(outDir, 'report.txt'), report.join('\n') + '\n');
}
process.exit(failed ? 1 : 0);
