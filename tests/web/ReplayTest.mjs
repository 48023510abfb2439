// The browser build replays the native build's recordings (made by the game tests with the
// autoplayer, tests/game/ReplayTest.cpp) as fast as it runs, and must reach every round's
// recorded digest: the browser plays the same game as the desktop. The first recording is
// played twice, and a copy of it with one input frame changed must stop at a difference.
//
// node ReplayTest.mjs WEB_BUILD RECORDINGS_DIR [--chromium PATH]

import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Browser } from './Browser.mjs';
import { serve } from './Serve.mjs';

const [webBuild, recordings, ...options] = process.argv.slice(2);
const at = options.indexOf('--chromium');
const chromium = at >= 0 ? options[at + 1] : 'chromium';

// Before the page's own scripts: the recording goes into the virtual file system and the
// environment names it, as TILEGAME_REPLAY and TILEGAME_REPLAY_FAST do on the desktop. The page
// makes its Module object itself, so the step is added when it is set.
function injection(text) {
  return `(() => {
    const text = ${JSON.stringify(text)};
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get() { return module; },
      set(value) {
        module = value;
        value.preRun = [].concat(value.preRun || [], () => {
          FS.writeFile('/replay.txt', text);
          ENV.TILEGAME_REPLAY = '/replay.txt';
          ENV.TILEGAME_REPLAY_FAST = '1';
        });
      },
    });
  })();`;
}

// The replay's verdict: the first line the program writes about it.
async function replay(browser, url, text) {
  const from = browser.console.length;
  await browser.open(url, {
    before: () => browser.send('Page.addScriptToEvaluateOnNewDocument',
                               { source: injection(text) }),
  });
  const end = performance.now() + 600 * 1000;
  for (;;) {
    const verdict = browser.console.slice(from).find((entry) =>
      /tilegame: (the replay of|the recording|cannot read)/.test(entry.text));
    if (verdict) return verdict.text;
    if (performance.now() > end) throw new Error('no verdict from the replay');
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

// The first click on a dice button moved to the other one (odd 189,332, even 301,332).
function withTheOtherDiceButton(text) {
  const lines = text.split('\n');
  const index = lines.findIndex((line) => /^f .* p(189|301),332/.test(line));
  if (index < 0) throw new Error('no click on a dice button in the recording');
  lines[index] = lines[index].replace(/(189|301),332/g, (m, x) => `${x === '189' ? 301 : 189},332`);
  return lines.join('\n');
}

const files = readdirSync(recordings).filter((name) => name.endsWith('.txt')).sort();
if (files.length === 0) throw new Error(`no recordings in ${recordings}`);
const server = await serve(webBuild);
const browser = await Browser.launch(chromium);
let failed = false;
try {
  const url = `${server.url}tilegame.html?lang=ja`;
  for (const [index, name] of files.entries()) {
    const text = readFileSync(join(recordings, name), 'utf8');
    const rounds = text.split('\n').filter((line) => line.startsWith('round ')).join('\n');
    console.log(`${name}, recorded:\n${rounds}`);
    for (let run = 1; run <= (index === 0 ? 2 : 1); ++run) {
      const verdict = await replay(browser, url, text);
      console.log(`replay ${run}: ${verdict}`);
      if (!/every round as recorded/.test(verdict)) failed = true;
    }
    if (index > 0) continue;
    const changed = await replay(browser, url, withTheOtherDiceButton(text));
    console.log(`one frame changed: ${changed}`);
    if (!/differs from the recording: round 1 .*at frame \d+/.test(changed)) failed = true;
  }
  if (browser.errors.length > 0) {
    console.log(`console errors:\n${browser.errors.join('\n')}`);
    failed = true;
  }
} finally {
  await browser.close();
  server.close();
}
process.exit(failed ? 1 : 0);
