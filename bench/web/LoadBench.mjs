// How fast the browser build arrives: loads the page in headless Chromium (cache disabled, no
// service worker: a first visit, in a browser that runs already) on three links and prints, for
// each, the bytes on the wire before the first frame, the time from page load to the first
// frame, and the bytes of a whole play up to the match (the opening plays by itself; the match
// has started once the game has opened its background). Any load-failure message or page error
// while the opening plays is reported. Beside each link, the floor: a bare page that shows one
// WebGL 2 frame. A measurement, not a test: it fails only when the page never gets that far.
//
// node bench/web/LoadBench.mjs WEB_BUILD [--chromium PATH] [--lang ja|en] [--links a,b,c]
//                                         [--runs N]   (5 by default; times are their median)

import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser } from '../../tests/web/Browser.mjs';
import { serve } from '../../tests/web/Serve.mjs';

const [webBuild, ...options] = process.argv.slice(2);
const option = (name) => {
  const at = options.indexOf(name);
  return at >= 0 ? options[at + 1] : undefined;
};
if (!webBuild) {
  console.error('usage: LoadBench.mjs WEB_BUILD [--chromium PATH] [--lang ja|en] [--links ...] ' +
                '[--runs N]');
  process.exit(2);
}
const chromium = option('--chromium') ?? 'chromium';
const lang = option('--lang') ?? 'ja';

// Throughput in bytes per second, latency the round trip in milliseconds.
const links = {
  localhost: null,
  '10mbit': { latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 },
  '1.6mbit': { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
};
const chosen = (option('--links') ?? Object.keys(links).join(',')).split(',');
const runCount = Math.max(1, Number(option('--runs') ?? 5));
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const MatchFile = 'MST/G_BACK.mst';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function measure(server, name, { floor = false, toMatch = true } = {}) {
  const browser = await Browser.launch(chromium,
                                       { extra: [`--lang=${lang}`, `--accept-lang=${lang}`] });
  // A browser the player already runs: its graphics process is up (a first WebGL context costs
  // a few hundred milliseconds that are no part of the page's own arrival).
  await browser.open('about:blank');
  await browser.evaluate("!!document.createElement('canvas').getContext('webgl2')");
  // Per request: the encoded bytes of its chunks with their times, and its total at its end
  // (headers included), which replaces the chunks once the request has finished.
  const requests = new Map();
  const request = (id) => {
    if (!requests.has(id)) requests.set(id, { chunks: [], end: null, total: 0 });
    return requests.get(id);
  };
  let origin = null;  // the document request: monotonic and wall-clock seconds
  const inFlight = new Set();
  browser.listeners.push((message) => {
    const p = message.params;
    if (message.method === 'Network.requestWillBeSent') {
      inFlight.add(p.requestId);
      if (!origin && p.type === 'Document') origin = { mono: p.timestamp, wall: p.wallTime };
    } else if (message.method === 'Network.dataReceived') {
      request(p.requestId).chunks.push([p.timestamp, p.encodedDataLength]);
    } else if (message.method === 'Network.loadingFinished') {
      inFlight.delete(p.requestId);
      Object.assign(request(p.requestId), { end: p.timestamp, total: p.encodedDataLength });
    } else if (message.method === 'Network.loadingFailed') {
      inFlight.delete(p.requestId);
    }
  });
  const bytesUntil = (time) => {
    let sum = 0;
    for (const { chunks, end, total } of requests.values()) {
      if (end !== null && end <= time) sum += total;
      else for (const [at, bytes] of chunks) if (at <= time) sum += bytes;
    }
    return sum;
  };
  try {
    await browser.open(`${server.url}tilegame.html`, {
      before: async () => {
        await browser.send('Network.enable');
        await browser.send('Network.setCacheDisabled', { cacheDisabled: true });
        await browser.send('Network.setBypassServiceWorker', { bypass: true });
        if (links[name]) {
          await browser.send('Network.emulateNetworkConditions',
                             { offline: false, ...links[name] });
        }
      },
    });
    await browser.waitFor('tilegame.firstFrame !== null || !!tilegame.failure', 120,
                          'the first frame');
    const firstFrame = await browser.evaluate('tilegame.firstFrame');
    const timeOrigin = await browser.evaluate('performance.timeOrigin');
    const firstFrameMono = origin.mono + ((timeOrigin + firstFrame) / 1000 - origin.wall);

    // Up to the match: the game opens the match's background; without that record (an older
    // build that preloads everything), until the network has been quiet for two seconds.
    if (floor || !toMatch) {
      return { name, firstFrame, before: bytesUntil(firstFrameMono), total: 0, problems: [],
               waits: [] };
    }
    const recorded = await browser.evaluate('Array.isArray(tilegame.opened)');
    const problems = async () => browser.evaluate(
        'tilegame.messages.length > 0 || !!tilegame.failure');
    const started = performance.now();
    let quietSince = performance.now();
    for (;;) {
      if (await problems()) break;
      const match = `tilegame.opened.includes(${JSON.stringify(MatchFile)})`;
      if (recorded && await browser.evaluate(match)) break;
      if (inFlight.size > 0) quietSince = performance.now();
      if (!recorded && performance.now() - quietSince > 2000) break;
      if (performance.now() - started > 240000) throw new Error('the match never started');
      await sleep(100);
    }
    await sleep(500);
    const messages = await browser.evaluate('tilegame.messages');
    const failure = await browser.evaluate('tilegame.failure ?? null');
    const waits = await browser.evaluate('tilegame.waits ?? []');
    return {
      name, firstFrame,
      before: bytesUntil(firstFrameMono), total: bytesUntil(Infinity),
      problems: [...messages.map((m) => `message "${m.caption}"`),
                 ...(failure ? [`page: ${failure}`] : []), ...browser.errors],
      waits,
    };
  } finally {
    await browser.close();
  }
}

// The floor: a page of a few hundred bytes that makes a WebGL 2 context and shows one cleared
// frame, on the same link in the same browser; what the game takes beyond it is its own.
const floorFolder = mkdtempSync(join(tmpdir(), 'tilegame-floor-'));
writeFileSync(join(floorFolder, 'tilegame.html'), `<!doctype html><canvas id="c"></canvas><script>
var tilegame = { firstFrame: null, messages: [] };
var gl = document.getElementById('c').getContext('webgl2');
gl.clearColor(1, 1, 1, 1); gl.clear(gl.COLOR_BUFFER_BIT);
requestAnimationFrame(function () { tilegame.firstFrame = performance.now(); });
</script>`);

const server = await serve(webBuild);
const floorServer = await serve(floorFolder);
const rows = [];
try {
  for (const name of chosen) {
    // The first run plays to the match; the others only to the first frame. Times are the
    // median of the runs.
    const runs = [await measure(server, name)];
    const floors = [await measure(floorServer, name, { floor: true })];
    for (let run = 1; run < runCount; ++run) {
      runs.push(await measure(server, name, { toMatch: false }));
      floors.push(await measure(floorServer, name, { floor: true }));
    }
    rows.push({ ...runs[0], firstFrame: median(runs.map((r) => r.firstFrame)),
                before: median(runs.map((r) => r.before)) });
    rows.push({ ...floors[0], firstFrame: median(floors.map((r) => r.firstFrame)),
                name: `${name} floor` });
  }
} finally {
  server.close();
  floorServer.close();
  rmSync(floorFolder, { recursive: true, force: true });
}
const number = (n) => n.toLocaleString('en-US');
console.log(`browser build ${webBuild}, language ${lang}, first visit (cache disabled, ` +
            `browser warm), median of ${runCount} runs`);
console.log('link            | bytes before first frame | page load to first frame | ' +
            'bytes to the match');
for (const row of rows) {
  const total = row.total ? number(row.total) : '-';
  console.log(`${row.name.padEnd(15)} | ${number(row.before).padStart(24)} | ` +
              `${(row.firstFrame.toFixed(0) + ' ms').padStart(24)} | ${total.padStart(18)}`);
  for (const problem of row.problems) console.log(`    problem: ${problem}`);
  for (const wait of row.waits)
    console.log(`    waited for ${wait.file}: ${wait.ms.toFixed(0)} ms`);
}
