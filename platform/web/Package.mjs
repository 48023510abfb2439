// Lays out the browser build for serving: every file the page fetches gets a name with its
// content hash (a new build never mixes with a cached old one; a file the same in both data sets
// is one file, fetched once), precompressed .gz and .br copies beside it, and the page, the
// service worker and the web app manifest, which keep their names, learn the hashed names.
//
// node Package.mjs OUT_DIR SOURCE_DIR PROGRAM_DIR DATA_JA DATA_EN [ICON_DIR]
//   SOURCE_DIR  platform/web (tilegame.html, the scripts it names, ServiceWorker.js)
//   PROGRAM_DIR where emcc wrote tilegame.js and tilegame.wasm
//   DATA_JA, DATA_EN the two game folders (SYSTEM, MST, AMK); DATA_EN may be "-" for none
//   ICON_DIR    folders NxN/tilegame.png of the desktop icon

import { createHash } from 'node:crypto';
import { existsSync, mkdirSync, readdirSync, readFileSync, rmSync, writeFileSync }
    from 'node:fs';
import { join, relative } from 'node:path';
import { brotliCompressSync, constants, gzipSync } from 'node:zlib';

const [outDir, sourceDir, programDir, dataJa, dataEn, iconDir] = process.argv.slice(2);
if (!dataJa) {
  console.error('usage: Package.mjs OUT_DIR SOURCE_DIR PROGRAM_DIR DATA_JA DATA_EN [ICON_DIR]');
  process.exit(2);
}

// The folders of a game folder the program reads; the plug-in's file only has to be there
// (the plug-in is linked into the program), so its bytes are not shipped.
const DataFolders = ['SYSTEM', 'MST', 'AMK'];
const BuiltIn = 'SYSTEM/imgplugin.dll';

// What the first frame needs, fetched before the program starts: the cursor, the language
// marker and the logo with its sound. The rest follows in the order the scenes ask for it.
const StartFiles = ['SYSTEM/CURSOR.mst', 'SYSTEM/LANGUAGE.TXT', 'AMK/LOGO.amk', 'AMK/LOGO.mst',
                    'AMK/鈴.wav'];
const SceneOrder = [
  // the title
  'MST/T_BACK.mst', 'AMK/T_INTRO.amk', 'AMK/T_INTRO.png', 'AMK/SE_TITLE.WAV',
  'SYSTEM/BGM_TITLE.WAV',
  // the story
  'MST/C_BACK.mst', 'AMK/T_PRO.amk', 'AMK/T_PRO.mst', 'AMK/T_HOW1.mst', 'AMK/T_HOW2.mst',
  'AMK/T_HOW3.mst', 'AMK/T_HOW4.mst',
  // the match
  'SYSTEM/RULE.DAT', 'MST/G_BACK.mst', 'MST/G_TILE.mst', 'MST/G_OBJ.mst', 'MST/G_OBJ2.mst',
];

const hashOf = (bytes) => createHash('sha256').update(bytes).digest('hex').slice(0, 16);

const written = new Set();
function writeVersioned(name, bytes) {
  const path = join(outDir, name);
  if (written.has(name)) return;
  written.add(name);
  writeFileSync(path, bytes);
  writeCompressed(path, bytes);
}

function writeCompressed(path, bytes) {
  writeFileSync(`${path}.gz`, gzipSync(bytes, { level: 9 }));
  writeFileSync(`${path}.br`, brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11,
              [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length },
  }));
}

function listFiles(folder) {
  const files = [];
  const walk = (dir) => {
    for (const entry of readdirSync(dir, { withFileTypes: true }).sort((a, b) =>
             a.name < b.name ? -1 : 1)) {
      const path = join(dir, entry.name);
      if (entry.isDirectory()) walk(path);
      else if (entry.isFile()) files.push(relative(folder, path).split('\\').join('/'));
    }
  };
  for (const top of DataFolders) if (existsSync(join(folder, top))) walk(join(folder, top));
  return files;
}

// A data set: path -> [hashed name, size], in fetch order (start files, scene order, the rest
// by name); identical files share one name.
function packageSet(folder) {
  const paths = listFiles(folder);
  const rank = (path) => {
    const start = StartFiles.indexOf(path);
    if (start >= 0) return start;
    const scene = SceneOrder.indexOf(path);
    return scene >= 0 ? StartFiles.length + scene : StartFiles.length + SceneOrder.length;
  };
  paths.sort((a, b) => rank(a) - rank(b) || (a < b ? -1 : a > b ? 1 : 0));
  // Every set has the plug-in's file, also a set whose folder shares it with another.
  const files = [{ path: BuiltIn, builtIn: true }];
  for (const path of paths) {
    if (path.toLowerCase() === BuiltIn.toLowerCase()) continue;
    const bytes = readFileSync(join(folder, path));
    const name = `data/${hashOf(bytes)}`;
    writeVersioned(name, bytes);
    files.push({ path, name, size: bytes.length,
                 ...(StartFiles.includes(path) ? { start: true } : {}) });
  }
  return files;
}

// The output holds what this run writes: old hashed files would only grow the folder.
rmSync(join(outDir, 'data'), { recursive: true, force: true });
for (const entry of readdirSync(outDir)) {
  if (/^[A-Za-z0-9_-]+\.[0-9a-f]{16}\.(js|wasm)(\.gz|\.br)?$/.test(entry) ||
      /^icon-\d+\.[0-9a-f]{16}\.png(\.gz|\.br)?$/.test(entry))
    rmSync(join(outDir, entry));
}
mkdirSync(join(outDir, 'data'), { recursive: true });

const sets = { ja: packageSet(dataJa) };
if (dataEn && dataEn !== '-' && existsSync(join(dataEn, 'SYSTEM'))) sets.en = packageSet(dataEn);

function versioned(base, extension, bytes) {
  const name = `${base}.${hashOf(bytes)}.${extension}`;
  writeVersioned(name, bytes);
  return { name, size: bytes.length };
}
const program = {
  js: versioned('tilegame', 'js', readFileSync(join(programDir, 'tilegame.js'))),
  wasm: versioned('tilegame', 'wasm', readFileSync(join(programDir, 'tilegame.wasm'))),
};
// The page's own scripts (Loader.js and the others it names) get hashed names too.
const page = readFileSync(join(sourceDir, 'tilegame.html'), 'utf8');
const scriptTag = /<script src="([A-Za-z0-9_-]+)\.js"><\/script>/g;
const scripts = new Map();
for (const [, base] of page.matchAll(scriptTag))
  scripts.set(base, versioned(base, 'js', readFileSync(join(sourceDir, `${base}.js`))));
if (!scripts.has('Loader')) throw new Error('tilegame.html does not load Loader.js');

const icons = [];
if (iconDir && existsSync(iconDir)) {
  for (const entry of readdirSync(iconDir)) {
    const match = /^(\d+)x\1$/.exec(entry);
    const file = join(iconDir, entry, 'tilegame.png');
    if (!match || !existsSync(file)) continue;
    const icon = versioned(`icon-${match[1]}`, 'png', readFileSync(file));
    icons.push({ src: icon.name, sizes: entry, type: 'image/png' });
  }
  icons.sort((a, b) => parseInt(a.sizes) - parseInt(b.sizes));
}

// The version names the whole build (the hashed files, the page and the worker): the service
// worker's cache is kept per version.
const workerSource = readFileSync(join(sourceDir, 'ServiceWorker.js'), 'utf8');
const versionHash = createHash('sha256').update(page).update(workerSource);
for (const name of [...written].sort()) versionHash.update(name);
const version = versionHash.digest('hex').slice(0, 16);

const build = { version, program, sets };
const manifestFile = 'tilegame.webmanifest';
const head = [
  `<link rel="manifest" href="${manifestFile}">`,
  ...(icons.length ? [`<link rel="icon" href="${icons[0].src}">`,
                      `<link rel="apple-touch-icon" href="${icons[icons.length - 1].src}">`]
                   : []),
].join('\n');
const html = page
    .replace('<link rel="icon" href="data:,">', head)
    .replace(scriptTag, (tag, base) =>
        (base === 'Loader' ? `<script>var tilegameBuild = ${JSON.stringify(build)};</script>\n`
                           : '') + `<script src="${scripts.get(base).name}"></script>`);
writeFileSync(join(outDir, 'tilegame.html'), html);
writeCompressed(join(outDir, 'tilegame.html'), Buffer.from(html));

const manifest = JSON.stringify({
  name: 'ヌバリエ -体験版-', short_name: 'ヌバリエ', start_url: 'tilegame.html', scope: './',
  display: 'standalone', orientation: 'landscape', background_color: '#000000',
  theme_color: '#000000', icons,
}, null, 1);
writeFileSync(join(outDir, manifestFile), manifest);
writeCompressed(join(outDir, manifestFile), Buffer.from(manifest));

// The worker caches the shell at install; the data files are cached by the page as they come.
const shell = ['tilegame.html', manifestFile, ...[...scripts.values()].map((script) => script.name),
               program.js.name, program.wasm.name,
               ...icons.map((icon) => icon.src)];
const everyFile = [...new Set([...shell, ...Object.values(sets).flatMap(
    (files) => files.filter((f) => f.name).map((f) => f.name))])];
const worker = workerSource.replace(
    'const Build = {};', `const Build = ${JSON.stringify({ version, shell, everyFile })};`);
writeFileSync(join(outDir, 'sw.js'), worker);
writeCompressed(join(outDir, 'sw.js'), Buffer.from(worker));

const total = (files) => files.reduce((sum, f) => sum + (f.size ?? 0), 0);
console.log(`browser build ${version}: ${written.size} versioned files; ` +
            Object.entries(sets).map(([lang, files]) => `${lang} ${total(files)} bytes`)
                .join(', '));
