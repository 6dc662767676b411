#!/usr/bin/env node
// Fails when a chunk of the built pages imports the parse worker's entry
// chunk: WebKit evaluates a worker's entry module again when a chunk imports
// it, which adds a second message listener and renders every document twice.
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';

const assets = join(process.argv[2] ?? 'build/ui-dist', 'assets');
const chunks = readdirSync(assets).filter((name) => name.endsWith('.js'));
const entries = chunks.filter((name) => name.startsWith('parse_worker-'));
if (entries.length !== 1) {
  console.error(`expected one parse worker entry chunk in ${assets}, found ${entries.length}`);
  process.exit(1);
}
const [entry] = entries;
const importers = chunks.filter((name) => readFileSync(join(assets, name), 'utf8').includes(`"./${entry}"`));
if (importers.length > 0) {
  console.error(`${importers.join(', ')} import the parse worker's entry chunk ${entry}`);
  process.exit(1);
}
