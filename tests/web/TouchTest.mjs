// Plays the browser build on an emulated phone (touch, mobile viewport, pixel ratio 3) with
// fingers alone: upright at 390 x 844, then turned to 844 x 390. The first tap starts the
// sound; swipes and a pinch over the game neither scroll nor zoom the page; taps choose the
// dealer and play match turns (a tap on the wall draws, a tap on the drawn tile discards), and
// the browser makes no mouse presses of them; the game draws no pointer where a finger was
// lifted, and draws it again after a mouse move; the picture is letterboxed in both
// orientations with the page's controls in the free band, never over the picture; the console
// stays free of errors. Screenshots of both layouts go to SCREENS_DIR.
//
// node TouchTest.mjs WEB_BUILD OUT_DIR SCREENS_DIR [--chromium PATH]

import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser } from './Browser.mjs';
import { decodePng, pixelAt } from './Png.mjs';
import { PixelRatio, emulatePhone, pageLayout, pagePoint, pinch, shotPoint, swipe, tap }
    from './Phone.mjs';
import { serve } from './Serve.mjs';

const [webBuild, outDir, screensDir, ...options] = process.argv.slice(2);
const option = (name) => {
  const at = options.indexOf(name);
  return at >= 0 ? options[at + 1] : undefined;
};
const chromium = option('--chromium') ?? 'chromium';
mkdirSync(outDir, { recursive: true });
mkdirSync(screensDir, { recursive: true });

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const note = (line) => console.log(line);
const check = (ok, what) => {
  if (!ok) throw new Error(what);
};

async function until(what, seconds, test) {
  const end = performance.now() + seconds * 1000;
  for (;;) {
    const value = await test();
    if (value) return value;
    if (performance.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(200);
  }
}

async function shot(browser, name, folder = outDir) {
  const png = await browser.screenshot();
  if (name) writeFileSync(join(folder, `${name}.png`), png);
  return decodePng(png);
}

// A tile's face: ivory, or the orange of the wild tile.
const isTileFace = ([r, g, b]) => r > 200 && ((g > 190 && b > 160) || (g > 150 && b < 120));
// The match's green table (the logo before it is white, the title blue).
const isTable = ([r, g, b]) => g > r + 20 && g > b + 10;

// A tap on a back-buffer point of the game.
async function tapGame(browser, point) {
  const [x, y] = pagePoint(await pageLayout(browser), point);
  await tap(browser, x, y);
}

async function probe(browser, point) {
  const layout = await pageLayout(browser);
  const [x, y] = shotPoint(layout, point);
  return pixelAt(await shot(browser), x, y);
}

// The sound starts with the first tap, not before: the browser is told to wait for a gesture.
async function firstTapStartsSound(browser) {
  await until('the sound device', 30, () => browser.evaluate('audioContexts.length > 0'));
  const before = await browser.evaluate('audioContexts.map((c) => c.state).join()');
  check(!before.includes('running'), `sound ran before any gesture: ${before}`);
  await tapGame(browser, [400, 300]);
  await until('the sound after the first tap', 5, () =>
    browser.evaluate('audioContexts.every((c) => c.state === "running")'));
  note(`first tap: audio ${before} -> running`);
}

// The browser's own gestures do nothing to the page.
async function gesturesKeepThePage(browser) {
  const layout = await pageLayout(browser);
  const [cx, cy] = pagePoint(layout, [400, 300]);
  await swipe(browser, [cx, cy + 100], [cx, cy - 200]);
  await swipe(browser, [cx, layout.picture.top + 10], [cx, layout.picture.top + 400]);
  await pinch(browser, [cx, cy]);
  await sleep(500);
  const state = await browser.evaluate(`({
    scrollX: window.scrollX, scrollY: window.scrollY,
    zoom: visualViewport.scale, offsetLeft: visualViewport.offsetLeft,
    offsetTop: visualViewport.offsetTop, selected: String(getSelection()),
    touchAction: getComputedStyle(document.getElementById('canvas')).touchAction })`);
  check(state.scrollX === 0 && state.scrollY === 0 && state.zoom === 1 &&
        state.offsetLeft === 0 && state.offsetTop === 0 && state.selected === '',
        `the page moved under the fingers: ${JSON.stringify(state)}`);
  note(`swipes and a pinch: no scroll, zoom ${state.zoom}, touch-action ${state.touchAction}`);
}

async function dealByTaps(browser) {
  const dealt = async () => isTable(await probe(browser, [100, 400])) &&
                            isTileFace(await probe(browser, [36, 530])) &&
                            isTileFace(await probe(browser, [484, 530]));
  // Taps change nothing until the dealer decision; there a tap on "odd" deals.
  await until('the deal', 150, async () => {
    if (await dealt()) return true;
    await tapGame(browser, [160, 326]);
    await sleep(700);
    return dealt();
  });
  note('a tap on "odd" dealt the hands');
}

// A turn by taps: the wall draws (it waits while the opponent plays), the drawn tile goes.
async function turnByTaps(browser, turn) {
  const drawn = async () => isTable(await probe(browser, [100, 400])) &&
                            isTileFace(await probe(browser, [558, 530]));
  await until(`the draw of turn ${turn}`, 40, async () => {
    if (await drawn()) return true;
    await tapGame(browser, [155, 298]);
    await sleep(400);
    return drawn();
  });
  await sleep(300);
  await tapGame(browser, [583, 528]);
  await until(`the discard of turn ${turn}`, 10, async () => !(await drawn()));
  note(`turn ${turn}: drawn by a tap on the wall, discarded by a tap on the tile`);
}

// The 32 x 32 square of the screenshot where the game draws its pointer for `point`.
function cursorPatch(picture, layout, [x, y]) {
  const values = [];
  for (let dy = -5; dy < 27; dy += 2) {
    for (let dx = -5; dx < 27; dx += 2) values.push(...pixelAt(picture, ...shotPoint(layout, [x + dx, y + dy])));
  }
  return values;
}
const patchDifference = (a, b) => a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;

// No pointer where a finger was lifted; a mouse move brings it back.
async function pointerFollowsTheDevice(browser) {
  const spot = [700, 150];
  const layout = await pageLayout(browser);
  const patch = async (name) => cursorPatch(await shot(browser, name), layout, spot);
  // The screenshot may lag behind the game's frames: each look is repeated until it holds.
  const untilPatch = (what, test) => until(what, 10, async () => test(await patch()));
  const mouseTo = async (point) => {
    const [x, y] = pagePoint(layout, point);
    await browser.mouse('mouseMoved', x, y, { button: 'none' });
  };
  // The last input was a tap elsewhere: nothing is drawn at the spot.
  const without = await patch();
  // Mouse events right after a touch are taken for the browser's imitation of it.
  await sleep(1200);
  await mouseTo(spot);
  await untilPatch('the mouse pointer', (seen) => patchDifference(seen, without) > 8);
  await tapGame(browser, spot);
  await untilPatch('no pointer where the finger lifted',
                   (seen) => patchDifference(seen, without) < 3);
  // And it stays so.
  await sleep(500);
  const tapped = await patch('touch-after-tap');
  check(patchDifference(tapped, without) < 3,
        `a pointer was drawn where the finger lifted (${patchDifference(tapped, without)})`);
  await sleep(1200);
  await mouseTo(spot);
  await untilPatch('the pointer back with the mouse', (seen) => patchDifference(seen, without) > 8);
  note('no pointer after a tap; the mouse brings it back');
}

// The picture fills the page's width or height at 4:3, centred; the bands are black apart from
// the controls, which lie in a band and not over the picture.
async function letterboxed(browser, name, band) {
  await sleep(400);
  const layout = await pageLayout(browser);
  const picture = await shot(browser, name, screensDir);
  const { width, height } = await browser.evaluate('({ width: innerWidth, height: innerHeight })');
  check(picture.width === width * PixelRatio && picture.height === height * PixelRatio,
        `screenshot ${picture.width} x ${picture.height} for a page of ${width} x ${height}`);
  const expected = layout.picture;
  const fits = Math.abs(expected.width - width) < 1 || Math.abs(expected.height - height) < 1;
  check(fits && Math.abs(expected.width * 3 - expected.height * 4) < 2,
        `the picture is not the largest 4:3 fit: ${JSON.stringify(expected)}`);
  check(layout.band === band, `controls in band ${layout.band}, not ${band}`);
  const c = layout.controls;
  const overlaps = c.left < expected.left + expected.width && expected.left < c.left + c.width &&
                   c.top < expected.top + expected.height && expected.top < c.top + c.height;
  check(!overlaps, `the controls cover the picture: ${JSON.stringify(layout)}`);

  // Lit pixels outside the controls: exactly the picture's rectangle.
  const inControls = (x, y) => x >= c.left * PixelRatio && x < (c.left + c.width) * PixelRatio &&
                               y >= c.top * PixelRatio && y < (c.top + c.height) * PixelRatio;
  let left = Infinity, top = Infinity, right = -1, bottom = -1;
  for (let y = 0; y < picture.height; ++y) {
    for (let x = 0; x < picture.width; ++x) {
      if (inControls(x, y)) continue;
      const [r, g, b] = pixelAt(picture, x, y);
      if (r + g + b <= 24) continue;
      left = Math.min(left, x); right = Math.max(right, x);
      top = Math.min(top, y); bottom = Math.max(bottom, y);
    }
  }
  const seen = { left, top, width: right - left + 1, height: bottom - top + 1 };
  const want = { left: expected.left * PixelRatio, top: expected.top * PixelRatio,
                 width: expected.width * PixelRatio, height: expected.height * PixelRatio };
  const off = Math.max(...['left', 'top', 'width', 'height'].map((k) => Math.abs(seen[k] - want[k])));
  check(off <= 3, `lit area ${JSON.stringify(seen)} is not the picture ${JSON.stringify(want)}`);
  note(`${width} x ${height}: picture ${seen.width} x ${seen.height} device pixels at ` +
       `(${seen.left}, ${seen.top}), controls ${layout.band}, turn hint ${layout.hint}`);
  return layout;
}

// The full-screen button takes the whole page full screen and back.
async function fullScreenByTap(browser) {
  const button = async () => JSON.parse(await browser.evaluate(
      'JSON.stringify(document.getElementById("fullscreen").getBoundingClientRect())'));
  for (const want of [true, false]) {
    const { x, y, width, height } = await button();
    await tap(browser, x + width / 2, y + height / 2);
    await until(want ? 'full screen' : 'the end of full screen', 5, () => browser.evaluate(
        `(document.fullscreenElement === document.documentElement) === ${want}`));
  }
  note('the full-screen button: the page went full screen and back');
}

let failed = false;
const server = await serve(webBuild);
// Without a gesture the browser keeps sound off, as phones do.
const browser = await Browser.launch(chromium, {
  width: 390, height: 844, extra: ['--autoplay-policy=document-user-activation-required'],
});
try {
  await browser.open(`${server.url}tilegame.html`,
                     { before: () => emulatePhone(browser, 390, 844) });
  await browser.waitFor('tilegame.firstFrame !== null', 60, 'the first frame');
  // Mouse presses the browser would make of the taps (they would press a second time).
  await browser.evaluate('window.imitatedPresses = 0; document.getElementById("canvas")' +
                         '.addEventListener("mousedown", () => ++imitatedPresses, true); 1');
  await firstTapStartsSound(browser);
  await gesturesKeepThePage(browser);
  await dealByTaps(browser);
  await pointerFollowsTheDevice(browser);
  await turnByTaps(browser, 1);
  const imitated = await browser.evaluate('imitatedPresses');
  check(imitated === 0, `the browser made ${imitated} mouse presses of the taps`);
  const upright = await letterboxed(browser, 'phone-upright', 'below');
  check(upright.hint, 'no hint to turn the phone while it stands upright');
  await fullScreenByTap(browser);

  await emulatePhone(browser, 844, 390);
  await turnByTaps(browser, 2);
  const sideways = await letterboxed(browser, 'phone-sideways', 'side');
  check(!sideways.hint, 'the hint to turn the phone shows when it is already sideways');
  if (browser.errors.length) throw new Error(`console errors: ${browser.errors.join('; ')}`);
  note('PASS');
} catch (error) {
  failed = true;
  console.error(`FAIL: ${error.message}`);
  try { await shot(browser, 'touch-failure'); } catch { /* the browser may be gone */ }
  console.error(`console: ${JSON.stringify(browser.console.slice(-20))}`);
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
