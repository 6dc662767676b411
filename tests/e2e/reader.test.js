// The reader page in the real program: start-up, live reload at the same
// place, and the look following settings and the desktop.
import { execFileSync } from 'node:child_process';
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { launch, run, waitFor } from './harness/index.js';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

const paragraphs = (from, to) =>
  Array.from({ length: to - from }, (_, i) => `Paragraph ${from + i} of the long document.`).join('\n\n');

function withSettings(settings) {
  return (dirs) => {
    mkdirSync(join(dirs.home, '.config/varnu'), { recursive: true });
    writeFileSync(join(dirs.home, '.config/varnu/settings.json'), JSON.stringify(settings));
  };
}

const rootState = () =>
  program.execute(() => ({
    style: document.documentElement.dataset.style,
    variant: document.documentElement.dataset.variant,
    inlineBg: document.documentElement.style.getPropertyValue('--bg'),
  }));

describe('start-up', () => {
  it('shows the window only once the document is rendered, titled after the file', async () => {
    program = await launch({ files: { 'notes.md': '# Notes\n\n## Second\n\ntext\n' }, args: (d) => [`${d.docs}/notes.md`] });
    await program.waitForShown();
    expect(await program.execute(() => [...document.querySelectorAll('#content h1, #content h2')].map((h) => [h.id, h.textContent])))
      .toEqual([['user-content-notes', 'Notes'], ['user-content-second', 'Second']]);
    expect(await program.titles()).toEqual(['notes.md']);
  });

  it('shows the welcome state without a file', async () => {
    program = await launch();
    // The page has loaded; its start-up may still be on the way to the welcome state.
    const texts = await waitFor(() => program.execute(() => {
      const shown = [...document.querySelectorAll('#content .empty p')].map((p) => p.textContent);
      return shown.length > 0 ? shown : null;
    }), { what: 'the welcome state' });
    expect(texts).toEqual(['Drop a markdown file here', 'or press Ctrl+O to choose one']);
  });

  it('is shown by the host after 1.5 s when the page never gets to show it', async () => {
    // Reading a FIFO blocks until something writes to it, so the page waits.
    program = await launch({ args: (d) => [`${d.docs}/pipe.md`], prepare: (d) => execFileSync('mkfifo', [`${d.docs}/pipe.md`]) });
    const started = Date.now();
    // While hidden, the page already lays out at the size it will be shown with.
    expect(await program.execute(() => [window.innerWidth, window.innerHeight])).toEqual([860, 1000]);
    await waitFor(async () => (await program.xWindows())[0]?.mapped, { what: 'the window shown', timeout: 8000 });
    expect(Date.now() - started).toBeGreaterThan(800);
    expect(await program.execute(() => document.querySelector('#content').childElementCount)).toBe(0);
    writeFileSync(program.path('pipe.md'), '# Late\n');
    await waitFor(() => program.execute(() => document.querySelector('#content h1')?.textContent === 'Late'), { what: 'the late document' });
  });

  // A window shown late, by the page or by the fallback, still takes the keyboard focus.
  it.each([
    ['the page', { files: { 'a.md': '# A\n' }, args: (d) => [`${d.docs}/a.md`] }],
    ['the host after 1.5 s', { args: (d) => [`${d.docs}/pipe.md`], prepare: (d) => execFileSync('mkfifo', [`${d.docs}/pipe.md`]) }],
  ])('has the keyboard focus once shown by %s', async (_, options) => {
    program = await launch(options);
    await waitFor(async () => (await program.xWindows())[0]?.mapped, { what: 'the window shown', timeout: 8000 });
    await waitFor(() => program.execute(() => document.hasFocus()), { what: 'the focus' });
    if (options.prepare) writeFileSync(program.path('pipe.md'), '# Late\n');
  });

  it('reports the frame rate when VARNU_SHOW_FPS is set', async () => {
    program = await launch({ env: { VARNU_SHOW_FPS: '1' } });
    const text = await waitFor(() => program.execute(() => document.querySelector('.hint')?.textContent), { what: 'the hint', timeout: 45_000 });
    expect(text).toMatch(/^Scrolling animates at \d+ fps$/);
  });
});

describe('live reload', () => {
  it('keeps the same text at the top after an edit above it', async () => {
    program = await launch({ files: { 'long.md': paragraphs(0, 200) }, args: (d) => [`${d.docs}/long.md`] });
    await program.waitForShown();
    const topText = () => program.execute(() => {
      const root = document.getElementById('content');
      const top = document.scrollingElement.scrollTop;
      return [...root.querySelectorAll(':scope > .blocks > *')].find((el) => el.getBoundingClientRect().bottom + top > top + 1)?.textContent;
    });
    await program.evaluate(() => document.fonts.ready.then(() => undefined));
    await program.execute(() => {
      const target = [...document.querySelectorAll('#content p')][120];
      document.scrollingElement.scrollTop = target.getBoundingClientRect().top + document.scrollingElement.scrollTop;
    });
    const before = await topText();
    expect(before).toBe('Paragraph 120 of the long document.');
    program.write('long.md', `# Inserted\n\n${paragraphs(1000, 1030)}\n\n${paragraphs(0, 200)}`);
    await waitFor(() => program.execute(() => document.querySelector('#content h1')?.textContent === 'Inserted'), { what: 'the reload' });
    expect(await topText()).toBe(before);
  });

  it('shows what the file holds once its writes end, never what it held as they began', async () => {
    program = await launch({ files: { 'doc.md': '# Before\n' }, args: (d) => [`${d.docs}/doc.md`] });
    await program.waitForShown();
    await program.execute(() => {
      window.__seen = [];
      const root = document.getElementById('content');
      new MutationObserver(() => window.__seen.push(root.textContent.trim())).observe(root, { childList: true, subtree: true });
    });
    program.write('doc.md', '# Half written\n');
    await new Promise((resolve) => setTimeout(resolve, 60));
    program.write('doc.md', '# After\n\nThe whole text.\n');
    await waitFor(() => program.execute(() => document.querySelector('#content h1')?.textContent === 'After'), { what: 'the reload' });
    await new Promise((resolve) => setTimeout(resolve, 300));
    expect(await program.execute(() => window.__seen.filter((text) => text.includes('Half')))).toEqual([]);
    expect(await program.execute(() => document.querySelector('#content p')?.textContent)).toBe('The whole text.');
  });
});

describe('appearance', () => {
  it('gives the book style its type: 18.36px Source Serif 4, 1.72 line height, a 64ch column', async () => {
    program = await launch({ files: { 'a.md': '# Title\n\nText.\n\n# Another\n' }, args: (d) => [`${d.docs}/a.md`], prepare: withSettings({ style: 'book' }) });
    await program.waitForShown();
    const look = await program.evaluate(async () => {
      await document.fonts.ready;
      const body = getComputedStyle(document.body);
      const content = document.getElementById('content');
      const column = content.clientWidth - parseFloat(getComputedStyle(content).paddingLeft) * 2;
      const probe = document.createElement('div');
      probe.style.width = '64ch';
      content.append(probe);
      const ch64 = probe.getBoundingClientRect().width;
      probe.remove();
      const [first, second] = content.querySelectorAll('h1');
      return {
        fontSize: Math.round(parseFloat(body.fontSize) * 100) / 100,
        fontFamily: body.fontFamily.split(',')[0],
        lineHeight: Math.round((parseFloat(body.lineHeight) / parseFloat(body.fontSize)) * 100) / 100,
        columnIsMeasure: Math.abs(column - ch64) < 1,
        firstMargin: getComputedStyle(first).marginTop,
        secondMarginEm: parseFloat(getComputedStyle(second).marginTop) / parseFloat(getComputedStyle(second).fontSize),
        sourceSerifLoaded: document.fonts.check('18px "Source Serif 4 Variable"'),
      };
    });
    expect(look.ok).toMatchObject({ fontSize: 18.36, lineHeight: 1.72, firstMargin: '0px', sourceSerifLoaded: true });
    expect(look.ok.fontFamily.replace(/"/g, '')).toBe('Source Serif 4 Variable');
    expect(look.ok.secondMarginEm).toBeCloseTo(0.4, 2);
    expect(look.ok.columnIsMeasure).toBe(true);
  });

  it('marks themed headings and keeps wide tables and code inside the column', async () => {
    const wide = `| ${Array.from({ length: 30 }, (_, i) => `column ${i}`).join(' | ')} |\n|${'---|'.repeat(30)}\n| ${'x | '.repeat(30)}\n`;
    program = await launch({
      files: { 'a.md': `# One\n\n## Two\n\n##### Five\n\n${wide}\n\`\`\`\n${'long '.repeat(80)}\n\`\`\`\n` },
      args: (d) => [`${d.docs}/a.md`],
      prepare: withSettings({ style: 'themed', themedSource: 'fixed', followSystem: false, appearance: 'dark' }),
    });
    await program.waitForShown();
    const look = await program.execute(() => {
      const marker = (sel) => getComputedStyle(document.querySelector(sel), '::before').content;
      const page = document.scrollingElement;
      const table = document.querySelector('#content table');
      const pre = document.querySelector('#content pre');
      return {
        markers: [marker('h1'), marker('h2'), marker('h5')],
        pageScrollsSideways: page.scrollWidth > page.clientWidth,
        tableScrolls: table.scrollWidth > table.clientWidth,
        codeScrolls: pre.scrollWidth > pre.clientWidth,
        bg: document.documentElement.style.getPropertyValue('--bg'),
      };
    });
    expect(look).toEqual({
      markers: ['"#"', '"##"', 'none'],
      pageScrollsSideways: false,
      tableScrolls: true,
      codeScrolls: true,
      bg: '#1a1b26',
    });
  });

  it('follows a save from any window in every window, and drops inline colours for clean', async () => {
    program = await launch({
      files: { 'a.md': '# A\n', 'b.md': '# B\n' },
      args: (d) => [`${d.docs}/a.md`, `${d.docs}/b.md`],
      prepare: withSettings({ style: 'themed', themedSource: 'fixed' }),
    });
    const [first, second] = await program.waitForHandles(2);
    await program.switchTo(second);
    expect((await rootState()).inlineBg).not.toBe('');
    const settings = (await program.invoke('load_settings')).ok;
    expect(await program.invoke('save_settings', { settings: { ...settings, style: 'clean' } })).toEqual({ ok: null });
    for (const handle of [first, second]) {
      await program.switchTo(handle);
      await waitFor(async () => (await rootState()).style === 'clean', { what: 'the clean style' });
      expect((await rootState()).inlineBg).toBe('');
    }
  });

  it('switches to dark when the desktop prefers dark, while following the system', async () => {
    program = await launch({ files: { 'a.md': '# A\n' }, args: (d) => [`${d.docs}/a.md`] });
    // The page takes its look before its window shows.
    await program.waitForShown();
    expect((await rootState()).variant).toBe('light');
    const set = await run('gsettings', ['set', 'org.gnome.desktop.interface', 'color-scheme', 'prefer-dark'], { env: program.env });
    expect(set.code).toBe(0);
    await waitFor(async () => (await rootState()).variant === 'dark', { what: 'the dark variant' });
  });
});
