// Keyboard-complete reading in the real program: link and code hints, jumps
// undone with Backspace, marks on what a reload changed, following a growing
// file, a file that appears after the window opened, and reading places kept
// from one opening to the next.
import { mkdirSync, readFileSync, rmSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { clipboardText } from './harness/desktop.js';
import { launch, waitFor } from './harness/index.js';

const BACKSPACE = '\uE003';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

const paragraph = (i, j) => `Paragraph ${i}.${j} with enough words to fill a line or two of the column.`;
const section = (i, edit = (text) => text) =>
  `## Part ${i}\n\n${Array.from({ length: 3 }, (_, j) => edit(paragraph(i, j))).join('\n\n')}`;
const sections = (count, edit) => Array.from({ length: count }, (_, i) => section(i, edit)).join('\n\n');
const LONG = `# Long\n\nAn opening paragraph.\n\nSee [the other one](other.md) or [part 20](#part-20).\n\n${sections(30)}\n`;

async function open(files, file = 'long.md') {
  program = await launch({ files, args: (d) => [`${d.docs}/${file}`] });
  await program.waitForShown();
}

const scrollTop = () => program.execute(() => document.scrollingElement.scrollTop);
const bottom = () => program.execute(() => document.scrollingElement.scrollHeight - document.scrollingElement.clientHeight);
// Animations run on the display's frames, which are slow under a virtual display.
const scrollsTo = (expected, what) => waitFor(async () => (await scrollTop()) === expected, { what, timeout: 15_000 });
const title = async () => (await program.titles())[0];
const labels = () => program.execute(() => [...document.querySelectorAll('.link-hint')].map((label) => label.textContent));
const atClearance = (top) => Math.abs(top - 24) <= 1;

describe('link hints', () => {
  it('follow an anchor and another document by letters, and Backspace returns to the same place each time', async () => {
    await open({ 'long.md': LONG, 'other.md': '# Other\n\nThe other document.\n' });
    await program.execute(() => {
      document.scrollingElement.scrollTop = 40;
    });
    await program.pressKeys('f');
    expect(await labels()).toEqual(['a', 's']);
    await program.pressKeys('s');
    await waitFor(async () => atClearance(await program.execute(() => document.getElementById('user-content-part-20').getBoundingClientRect().top)),
      { what: 'the anchor at the top', timeout: 15_000 });
    expect(await labels()).toEqual([]);
    await program.pressKeys(BACKSPACE);
    await scrollsTo(40, 'the place before the anchor');

    await program.pressKeys('f', 'a');
    await waitFor(async () => (await title()) === 'other.md', { what: 'the other document' });
    await program.pressKeys(BACKSPACE);
    await waitFor(async () => (await title()) === 'long.md', { what: 'the way back' });
    await scrollsTo(40, 'the place the link was followed from');
  });

  it('cancel on Escape without acting on the key', async () => {
    await open({ 'long.md': LONG });
    await program.pressKeys('f');
    expect(await labels()).toHaveLength(2);
    await program.pressKeys('\uE00C', 'G');
    expect(await labels()).toEqual([]);
    await scrollsTo(await bottom(), 'the bottom, G acting once the hints are gone');
  });
});

describe('code hints', () => {
  it('copy the chosen code block to the clipboard and say so', async () => {
    const code = '# Code\n\n```js\nconst a = 1;\n```\n\nBetween them.\n\n```sh\necho "two"\n  indented\n```\n';
    await open({ 'code.md': code }, 'code.md');
    await program.pressKeys('F');
    expect(await labels()).toEqual(['a', 's']);
    await program.pressKeys('s');
    await waitFor(() => program.execute(() => document.querySelector('.hint')?.textContent === 'Copied'), { what: 'the hint' });
    expect(await clipboardText(program)).toBe('echo "two"\n  indented');
  });
});

describe('change marks', () => {
  it('mark the block an edit in the middle changed, and c jumps to it', async () => {
    await open({ 'long.md': LONG });
    program.write('long.md', LONG.replace(paragraph(15, 1), `${paragraph(15, 1)} Edited at its end.`));
    const marked = await waitFor(() => program.execute(() => {
      const marks = document.querySelectorAll('.change-mark');
      return marks.length ? [...marks].map((mark) => mark.className) : null;
    }), { what: 'the change mark' });
    expect(marked).toEqual(['change-mark']);
    await program.pressKeys('c');
    const edited = () => program.execute(() =>
      [...document.querySelectorAll('#content > .blocks > p')].find((p) => p.textContent.includes('Edited')).getBoundingClientRect().top);
    await waitFor(async () => atClearance(await edited()), { what: 'the changed block at the top', timeout: 15_000 });
    // The mark lies beside the block, level with it.
    const [markTop, blockTop] = await program.execute(() => [
      document.querySelector('.change-mark').getBoundingClientRect().top,
      [...document.querySelectorAll('#content > .blocks > p')].find((p) => p.textContent.includes('Edited')).getBoundingClientRect().top,
    ]);
    expect(Math.abs(markTop - blockTop)).toBeLessThanOrEqual(1);
  });
});

describe('a reload after an edit far down', () => {
  it('keeps the elements it did not touch, and the drawn diagram above the edit', async () => {
    const text = `# Long\n\n\`\`\`mermaid\nflowchart LR\n  A --> B\n\`\`\`\n\n${sections(200)}\n`;
    await open({ 'long.md': text });
    await waitFor(() => program.execute(() => document.querySelector('#content pre.mermaid > .mermaid-drawing') !== null), { what: 'the diagram' });
    await program.execute(() => {
      for (const block of document.querySelectorAll('#content > .blocks > *')) block.varnuBefore = true;
      document.querySelector('#content pre.mermaid > .mermaid-drawing').varnuBefore = true;
    });
    program.write('long.md', text.replace(paragraph(180, 1), `${paragraph(180, 1)} Edited.`));
    await waitFor(() => program.execute(() => document.getElementById('content').textContent.includes('Edited.')), { what: 'the edit' });
    // Time for a redraw of the diagram to show, were there one.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const seen = await program.execute(() => {
      const blocks = [...document.querySelectorAll('#content > .blocks > *')];
      return {
        edited: blocks.filter((block) => block.textContent.includes('Edited.')).map((block) => block.varnuBefore ?? false),
        firstKept: blocks[0].varnuBefore === true,
        lastKept: blocks.at(-1).varnuBefore === true,
        keptShare: blocks.filter((block) => block.varnuBefore).length / blocks.length,
        diagramKept: document.querySelector('#content pre.mermaid > .mermaid-drawing')?.varnuBefore === true,
      };
    });
    expect(seen).toMatchObject({ edited: [false], firstKept: true, lastKept: true, diagramKept: true });
    expect(seen.keptShare).toBeGreaterThan(0.8);

    // The edit's mark is drawn, level with it, once its part of the page is laid out.
    await program.pressKeys('c');
    const level = () => program.execute(() => {
      const mark = document.querySelector('.change-mark');
      const edited = [...document.querySelectorAll('#content > .blocks > p')].find((p) => p.textContent.includes('Edited.'));
      return mark !== null && Math.abs(mark.getBoundingClientRect().top - edited.getBoundingClientRect().top) <= 1;
    });
    await waitFor(level, { what: 'the mark beside the edited block', timeout: 15_000 });
  });
});

describe('follow mode', () => {
  it('keeps the bottom in view while a writer appends to the file', async () => {
    await open({ 'long.md': LONG });
    await program.pressKeys('G');
    await waitFor(async () => (await program.execute(() => document.body.textContent.includes('Part 29')))
      && (await scrollTop()) === (await bottom()), { what: 'the bottom', timeout: 15_000 });
    const before = await bottom();
    program.write('long.md', `${LONG}\n${sections(34).slice(sections(30).length)}\n\nThe newest line.\n`);
    await waitFor(async () => (await bottom()) > before && (await scrollTop()) === (await bottom()), { what: 'the new bottom' });
    const newest = await program.execute(() => {
      const last = [...document.querySelectorAll('#content > .blocks > *')].at(-1);
      return [last.textContent, last.getBoundingClientRect().bottom <= window.innerHeight];
    });
    expect(newest).toEqual(['The newest line.', true]);
  });
});

describe('a file that does not exist yet', () => {
  it('is shown once it is created, and again after it was deleted and came back', async () => {
    await open({}, 'later.md');
    expect(await program.execute(() => document.querySelector('.empty p').textContent)).toMatch(/^File not found: /);
    program.write('later.md', '# Later\n\nIt is here.\n');
    await waitFor(() => program.execute(() => document.querySelector('#content h1')?.textContent === 'Later'), { what: 'the new file' });
    expect(await title()).toBe('later.md');

    rmSync(program.path('later.md'));
    // Longer than the watch's quiet gap, so the deletion is a change of its own.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    program.write('later.md', '# Back\n');
    await waitFor(() => program.execute(() => document.querySelector('#content h1')?.textContent === 'Back'), { what: 'the file back' });
  });

  it('is shown once it is written into a directory made after the window opened', async () => {
    await open({}, 'out/later.md');
    mkdirSync(program.path('out'));
    // Longer than the watch's quiet gap, so the directory is seen before the file comes.
    await new Promise((resolve) => setTimeout(resolve, 1000));
    program.write('out/later.md', '# Written later\n');
    await waitFor(() => program.execute(() => document.querySelector('#content h1')?.textContent === 'Written later'), { what: 'the new file' });
  });
});

describe('reading places', () => {
  it('a document reopened after its window closed starts where it was left, from the positions file', async () => {
    program = await launch({
      files: { 'long.md': LONG, 'other.md': '# Other\n' },
      args: (d) => [`${d.docs}/long.md`, `${d.docs}/other.md`],
    });
    await program.waitForHandles(2);
    // Keys before the document is in would go to the previous content.
    await program.waitForShown();
    await program.switchToFile(program.path('long.md'));
    await program.pressKeys('d', 'd');
    await scrollsTo(await program.execute(() => document.scrollingElement.clientHeight), 'a page down');
    const left = await scrollTop();
    // The window closes on the key going down, so the driver may find no window to lift it in.
    await program.pressKeys('q').catch(() => {});
    await program.waitForHandles(1);

    const [reader] = await program.handles();
    await program.switchTo(reader);
    await program.invoke('open_paths', { paths: [program.path('long.md')] });
    const [, reopened] = await program.waitForHandles(2);
    await program.switchToFile(program.path('long.md'));
    await waitFor(async () => Math.abs((await scrollTop()) - left) <= 1, { what: 'the place it was left at' });
    expect(reopened).toBeDefined();

    const file = JSON.parse(readFileSync(join(program.dirs.home, '.local/state/varnu/positions.json'), 'utf8'));
    expect(file.positions.find((entry) => entry.path === program.path('long.md'))).toMatchObject({ sig: expect.stringMatching(/^(P|H2):/) });
  });
});
