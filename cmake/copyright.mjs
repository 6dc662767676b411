// Writes the Debian copyright file: Varnu's own notice, then every npm
// package the page bundle is built from with its declared licence.
//   node cmake/copyright.mjs NOTICE OUTPUT
import { readFileSync, writeFileSync } from 'node:fs';
import { resolve } from 'node:path';

const [notice, output] = process.argv.slice(2);
const root = resolve(import.meta.dirname, '..');
const manifest = (name) => JSON.parse(readFileSync(resolve(root, 'node_modules', name, 'package.json'), 'utf8'));
const { dependencies } = JSON.parse(readFileSync(resolve(root, 'package.json'), 'utf8'));

const rows = Object.keys(dependencies).sort().map((name) => {
  const { version, license } = manifest(name);
  return [`${name} ${version}`, license ?? 'see the package'];
});
const width = Math.max(...rows.map(([name]) => name.length));
const table = rows.map(([name, license]) => `  ${name.padEnd(width)}  ${license}`).join('\n');
writeFileSync(output, `${readFileSync(notice, 'utf8').trimEnd()}\n\n${table}\n`);
