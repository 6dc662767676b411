// Takes the screenshot that the AppStream metadata shows in software
// centres: the real program with a representative document, clean style,
// light, and writes it to data/screenshots/reader.png.
//   node tests/e2e/look/appstream.mjs
import { mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchWith } from '../harness/program.js';
import { waitFor } from '../harness/processes.js';
import { startServices } from '../harness/services.js';

const repo = resolve(import.meta.dirname, '../../..');
const out = join(repo, 'data/screenshots');
const showcase = readFileSync(join(import.meta.dirname, 'showcase.md'), 'utf8');

const services = await startServices();
try {
  const program = await launchWith(services, {
    // WebDriver screenshots never complete with the DMA-BUF workaround on.
    env: { VARNU_WEBKIT_WORKAROUNDS: 'off' },
    files: { 'tide-pools.md': showcase },
    args: (d) => [`${d.docs}/tide-pools.md`],
    prepare: (d) => {
      mkdirSync(join(d.home, '.config/varnu'), { recursive: true });
      writeFileSync(join(d.home, '.config/varnu/settings.json'),
        JSON.stringify({ followSystem: false, style: 'clean', appearance: 'light' }));
    },
  });
  try {
    // The screenshot needs a window chosen first.
    await program.switchToFile(program.path('tide-pools.md'));
    await waitFor(() => program.execute(() => document.querySelector('#content .katex-display') !== null),
      { what: 'the typeset document' });
    await new Promise((r) => setTimeout(r, 500));
    const png = await program.session.screenshot();
    mkdirSync(out, { recursive: true });
    writeFileSync(join(out, 'reader.png'), Buffer.from(png, 'base64'));
    console.log(`screenshot: ${join(out, 'reader.png')}`);
  } finally {
    await program.close();
  }
} finally {
  await services.stop();
}
