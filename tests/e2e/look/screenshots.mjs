// Renders the sample documents in the real program for every style and
// variant and writes PNGs under build/screenshots/: the general sample
// (NAME-0..2.png) and a README written for GitHub (NAME-github-0..1.png),
// each at a few scroll positions.
//   node tests/e2e/look/screenshots.mjs
import { mkdirSync, readFileSync, symlinkSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { launchWith } from '../harness/program.js';
import { startServices } from '../harness/services.js';
import { waitFor } from '../harness/processes.js';

const repo = resolve(import.meta.dirname, '../../..');
const out = join(repo, 'build/screenshots');
// Each document: its file name, the screenshots' suffix, and the scroll positions (fractions of
// the document's height) to take them at.
const samples = [
  ['sample.md', '', [0, 0.45, 0.9]],
  ['github.md', '-github', [0, 0.5]],
];
const files = Object.fromEntries(samples.map(([file]) => [file, readFileSync(join(import.meta.dirname, file), 'utf8')]));

const looks = [
  ['clean-light', { style: 'clean', appearance: 'light' }],
  ['clean-dark', { style: 'clean', appearance: 'dark' }],
  ['book-light', { style: 'book', appearance: 'light' }],
  ['book-dark', { style: 'book', appearance: 'dark' }],
  ...['tokyo-night', 'catppuccin', 'gruvbox'].flatMap((palette) =>
    ['light', 'dark'].map((appearance) => [
      `themed-${palette}-${appearance}`,
      { style: 'themed', themedSource: 'fixed', palette, appearance },
    ])),
  ['themed-omarchy', { style: 'themed', themedSource: 'omarchy' }, true],
];

function omarchyFixture(home) {
  const theme = join(home, '.config/omarchy/themes/ember');
  mkdirSync(theme, { recursive: true });
  writeFileSync(join(theme, 'colors.toml'), [
    'accent = "#e68e0d"', 'background = "#1c1c1c"', 'foreground = "#d7c9b1"',
    'red = "#d35f5f"', 'green = "#87af5f"', 'yellow = "#d7af5f"', 'blue = "#5f87af"',
    'magenta = "#af87af"', 'cyan = "#5fafaf"', '',
  ].join('\n'));
  mkdirSync(join(home, '.config/omarchy/current'), { recursive: true });
  symlinkSync(theme, join(home, '.config/omarchy/current/theme'));
}

/** Screenshots at each fraction of the document's height, as NAME-INDEX.png. */
async function shoot(program, name, fractions) {
  const height = await program.execute(() => document.scrollingElement.scrollHeight);
  for (const [index, top] of fractions.entries()) {
    await program.execute((y) => { document.scrollingElement.scrollTop = y; }, Math.round(height * top));
    await new Promise((r) => setTimeout(r, 150));
    const png = await program.session.screenshot();
    writeFileSync(join(out, `${name}-${index}.png`), Buffer.from(png, 'base64'));
  }
}

const services = await startServices();
mkdirSync(out, { recursive: true });
try {
  for (const [name, settings, omarchy] of looks) {
    for (const [file, suffix, fractions] of samples) {
      const program = await launchWith(services, {
        files,
        args: (d) => [`${d.docs}/${file}`],
        // WebDriver's screenshot never answers while the DMA-BUF renderer is off, which the
        // program chooses by itself on a machine without a GPU render node.
        env: { VARNU_WEBKIT_WORKAROUNDS: 'off' },
        prepare: (d) => {
          mkdirSync(join(d.home, '.config/varnu'), { recursive: true });
          writeFileSync(join(d.home, '.config/varnu/settings.json'),
            JSON.stringify({ followSystem: false, ...settings }, null, 2));
          if (omarchy) omarchyFixture(d.home);
        },
      });
      try {
        await waitFor(() => program.execute(() => document.querySelector('#content h1') !== null), { what: file });
        await waitFor(() => program.execute(() => [...document.querySelectorAll('pre.mermaid')]
          .every((block) => block.querySelector('.mermaid-drawing') || block.classList.contains('failed'))),
        { what: 'the diagrams', timeout: 15_000 }).catch(() => {});
        await shoot(program, `${name}${suffix}`, fractions);
      } finally {
        await program.close();
      }
    }
    console.log(`screenshots: ${name}`);
  }
} finally {
  await services.stop();
}
