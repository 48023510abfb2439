// What tests need to know of a laid-out browser build: the build record the page carries, the
// hashed name of a data file, and a copy of the served files to damage.

import { cpSync, mkdtempSync, readdirSync, readFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

// The `tilegameBuild` record written into the page.
export function buildRecord(folder) {
  const page = readFileSync(join(folder, 'tilegame.html'), 'utf8');
  const found = /var tilegameBuild = (\{.*?\});<\/script>/.exec(page);
  if (!found) throw new Error(`${folder}/tilegame.html carries no build record`);
  return JSON.parse(found[1]);
}

// The served name of a data file of one language's set ("data/<hash>").
export function dataFileName(folder, language, path) {
  const file = buildRecord(folder).sets[language].find((f) => f.path === path);
  if (!file) throw new Error(`${path} is not in the ${language} data set`);
  return file.name;
}

// A copy of the files the page is served from (not the build folder's own files).
export function copyBuild(folder) {
  const copy = mkdtempSync(join(tmpdir(), 'tilegame-web-copy-'));
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const served = entry.isFile() ? /\.(html|js|wasm|png|webmanifest|gz|br)$/.test(entry.name)
                                  : entry.name === 'data';
    if (served) cpSync(join(folder, entry.name), join(copy, entry.name), { recursive: true });
  }
  return copy;
}
