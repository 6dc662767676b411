// Megabyte documents in the real reader: exact landing at the end, the reading
// place kept over a reload, a code block, a table and a paragraph too large to lay out at once, hash
// targets that arrive late, and a load that overtakes one still arriving.
import { afterEach, describe, expect, it } from 'vitest';
import { clipboardText } from './harness/desktop.js';
import { launch, waitFor } from './harness/index.js';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

/** About `size` characters of sections, each a heading, a paragraph and a list. */
function sections(size, label = 'Section') {
  const parts = [];
  for (let i = 0, length = 0; length < size; i += 1) {
    const part = `## ${label} ${i}\n\nParagraph ${i} of the ${label.toLowerCase()}s, ${'with words to read '.repeat(12)}\n\n- one\n- two\n\n`;
    parts.push(part);
    length += part.length;
  }
  return parts.join('');
}

const MEGABYTE = `# Long\n\n${sections(1_000_000)}## Last\n\nThe very last line.\n`;

function waitInPage(probe, what, timeout = 30_000, ...args) {
  return waitFor(() => program.execute(probe, ...args), { what, timeout });
}

const arrived = () => waitInPage(() => document.getElementById('user-content-last') !== null, 'the whole document');

/** Opens `text` as the file `name` and waits until it has arrived whole, up to `end`. */
async function openWhole(name, text, end) {
  program = await launch({ files: { [name]: text }, args: (d) => [`${d.docs}/${name}`] });
  await program.waitForShown();
  await waitInPage((last) => document.body.textContent.includes(last), 'the whole document', 30_000, end);
}

/** Waits until the element `selector` matches (the one of text `text`, unless null) is shown in full on the screen. */
const shownOnScreen = (selector, text, what) => waitInPage((wanted, content) => {
  const element = content === null
    ? document.querySelector(wanted)
    : [...document.querySelectorAll(wanted)].find((each) => each.textContent === content);
  const { top, bottom } = element?.getBoundingClientRect() ?? {};
  return element?.checkVisibility() && top >= 0 && bottom <= document.scrollingElement.clientHeight;
}, what, 30_000, selector, text ?? null);

/** Finds `query` with the find bar and waits for its first match on the screen. */
async function findOnScreen(query) {
  await program.pressKeys('/');
  await program.pressKeys(...query.split(''), '\uE007');
  await shownOnScreen('mark.search-hit', null, `the match for "${query}" on the screen`);
  await program.pressKeys('\uE00C');
}

/** Selects all and copies it: the clipboard's text once it holds `end`, the document's end. */
async function copyAll(end) {
  await program.pressChord(['\uE009'], 'a');
  await program.pressChord(['\uE009'], 'c');
  let copied;
  await waitFor(async () => {
    copied = await clipboardText(program);
    return copied?.includes(end);
  }, { what: 'the whole text on the clipboard' });
  return copied;
}

/** The first block whose bottom is below the top of the viewport, by its text. */
const topText = () => program.execute(() => {
  const blocks = document.querySelectorAll('#content > .blocks > *');
  return [...blocks].find((block) => block.getBoundingClientRect().bottom > 1)?.textContent.trim();
});

describe('a megabyte document', () => {
  it('stays at its end after G pressed while it still comes in', async () => {
    program = await launch({ files: { 'long.md': MEGABYTE }, args: (d) => [`${d.docs}/long.md`] });
    await program.waitForShown();
    await program.pressKeys('G');
    await arrived();
    await waitInPage(() => {
      const s = document.scrollingElement;
      const { bottom } = [...document.querySelectorAll('#content p')].at(-1).getBoundingClientRect();
      return s.scrollTop === s.scrollHeight - s.clientHeight && bottom <= s.clientHeight;
    }, 'the very last line on the screen');
  });

  it('lands on its last line with G, and keeps the top line over a reload', async () => {
    program = await launch({ files: { 'long.md': MEGABYTE }, args: (d) => [`${d.docs}/long.md`] });
    await program.waitForShown();
    await arrived();
    await program.pressKeys('G');
    const scrolling = () => program.execute(() => {
      const s = document.scrollingElement;
      return { top: s.scrollTop, max: s.scrollHeight - s.clientHeight };
    });
    await waitFor(async () => {
      const { top, max } = await scrolling();
      return top === max && top > 100_000;
    }, { what: 'the bottom', timeout: 15_000 });
    const last = await program.execute(() => {
      const line = [...document.querySelectorAll('#content p')].at(-1);
      const { top, bottom } = line.getBoundingClientRect();
      return { text: line.textContent, top, bottom, height: document.scrollingElement.clientHeight };
    });
    expect(last.text).toBe('The very last line.');
    expect(last.top).toBeGreaterThan(0);
    expect(last.bottom).toBeLessThan(last.height);

    // Half way down, then an edit near the top: the same text stays at the top.
    // Scrolled to as a reader drags the scroll bar: to the part of the page
    // that holds it, which then comes near and is laid out, and on from there.
    await waitInPage(() => {
      const heading = document.getElementById('user-content-section-1500');
      const scrolling = document.scrollingElement;
      if (!heading.checkVisibility()) {
        scrolling.scrollTop += heading.closest('.blocks').getBoundingClientRect().top;
        return false;
      }
      const { top } = heading.getBoundingClientRect();
      scrolling.scrollTop += top;
      return Math.abs(top) < 1;
    }, 'section 1500 at the top');
    const before = await topText();
    expect(before).toBe('Section 1500');
    program.write('long.md', MEGABYTE.replace('## Section 3\n', '## Section 3\n\nA paragraph added near the top.\n\n'));
    await waitInPage(() => document.body.textContent.includes('A paragraph added near the top.'), 'the reload');
    expect(await topText()).toBe(before);
  });

  it('copies all of it when all is selected, the parts far below the window too', async () => {
    program = await launch({ files: { 'long.md': MEGABYTE }, args: (d) => [`${d.docs}/long.md`] });
    await program.waitForShown();
    await arrived();
    const copied = await copyAll('The very last line.');
    expect(copied).toMatch(/^Long\s+Section 0\s+Paragraph 0 /);
    expect(copied).toContain('\nSection 2000\n');
  });
});

describe('a code block of many thousand lines', () => {
  const CODE = Array.from({ length: 12_000 }, (_, i) => `const value${i} = compute(${i}, "text");\n`).join('');

  const page = (code) => `# Code\n\n\`\`\`js\n${code}\`\`\`\n\nAfter the code.\n`;

  it('shows its last lines at the end, there again after a reload, and copies every line once', async () => {
    await openWhole('code.md', page(CODE), 'After the code.');
    // Its markup, parsed a piece at a time, keeps every token: a number a line.
    expect(await program.execute(() => document.querySelectorAll('#content .hljs-number').length)).toBe(12_000);
    await program.pressKeys('G');
    // The part holding the last line comes near and shows it on the screen.
    const lastLineShows = () => waitInPage(() => {
      const line = [...document.querySelectorAll('#content .hljs-number')].find((number) => number.textContent === '11999');
      const { top, bottom } = line?.getBoundingClientRect() ?? {};
      return line?.checkVisibility() && top >= 0 && bottom <= document.scrollingElement.clientHeight;
    }, 'the last line of code on the screen');
    await lastLineShows();

    // An edit at the top: the new block's parts far from the window stay out of layout, and the view stays.
    const edited = CODE.replace('const value5 =', 'const changed5 =');
    program.write('code.md', page(edited));
    await waitInPage(() => document.body.textContent.includes('changed5'), 'the reload');
    expect(await program.execute(() => document.querySelectorAll('#content .code-part.far').length)).toBeGreaterThan(40);
    await lastLineShows();

    expect(await copyAll('After the code.')).toContain(edited);
  }, 60_000);
});

describe('a table of many thousand cells', () => {
  const ROWS = 3_000;
  // The widest entry of the second column sits far down; the last column's prose wraps.
  const cell = (row, column) => {
    if (column === 1) return row === 2_500 ? 'a longer entry, far down' : `v${row}`;
    if (column === 3) return row % 7 === 0 ? 'words that run on for a while and wrap in their column' : 'short';
    return `r${row}c${column}`;
  };
  const TABLE = [
    '| name | value | size | note |',
    '|---|---|--:|---|',
    ...Array.from({ length: ROWS }, (_, row) => `| ${[0, 1, 2, 3].map((column) => cell(row, column)).join(' | ')} |`),
  ].join('\n');
  const page = `# Table\n\n${TABLE}\n\nAfter the table.\n`;

  /** The left edge and width of each cell of the row holding `text`, against the head's. */
  const columnsAgainstHead = (text) => program.execute((wanted) => {
    const table = document.querySelector('#content table');
    const row = [...table.rows].find((each) => each.cells[0].textContent === wanted);
    const edges = (cells) => [...cells].map((each) => {
      const { left, width } = each.getBoundingClientRect();
      return [Math.round(left), Math.round(width)];
    });
    return { head: edges(table.rows[0].cells), row: edges(row.cells), shows: row.checkVisibility() };
  }, text);

  it('lines its far rows up with its head, finds and shows a far row, keeps it over a reload, and copies every row once', async () => {
    await openWhole('table.md', page, 'After the table.');
    // Only the head and the rows near the window are laid out.
    expect(await program.execute(() => document.querySelectorAll('#content .table-part.far').length)).toBeGreaterThan(20);

    await program.pressKeys('G');
    await shownOnScreen('#content td', 'r2999c0', 'the last row on the screen');
    const last = await columnsAgainstHead('r2999c0');
    expect(last.row).toEqual(last.head);

    await program.pressKeys('/');
    await program.pressKeys(...'a longer entry'.split(''), '\uE007');
    await shownOnScreen('mark.search-hit', null, 'the match in a far row on the screen');
    const found = await columnsAgainstHead('r2500c0');
    expect(found.row).toEqual(found.head);
    // Its column is as wide as this entry, its widest: the entry fits on its line.
    expect(await program.execute(() => {
      const entry = document.querySelector('mark.search-hit').closest('td');
      return entry.scrollWidth <= entry.clientWidth && entry.getClientRects().length === 1 && entry.offsetHeight < 60;
    })).toBe(true);
    await program.pressKeys('\uE00C');

    // A reload keeps the row in view, and its parts line up again.
    program.write('table.md', page.replace('After the table.', 'After the edit.'));
    await waitInPage(() => document.body.textContent.includes('After the edit.'), 'the reload');
    await shownOnScreen('#content td', 'a longer entry, far down', 'the found row on the screen after the reload');
    const reloaded = await columnsAgainstHead('r2500c0');
    expect(reloaded.row).toEqual(reloaded.head);

    const copied = await copyAll('After the edit.');
    for (const row of [0, 1_500, 2_999]) expect(copied.split(`r${row}c0`)).toHaveLength(2);
  }, 60_000);
});

describe('a large table with a column of prose', () => {
  const prose = (row) => `words that run on for a while in row ${row} and wrap in their column when it is narrow`;
  const page = `# Table\n\n| name | note |\n|---|---|\n${Array.from({ length: 1500 }, (_, row) => `| r${row} | ${prose(row)} |`).join('\n')}\n\nAfter.\n`;

  /** The widths of the head's cells, and of the first row of each part laid out. */
  const widths = () => program.execute(() => {
    const table = document.querySelector('#content table');
    const of = (row) => [...row.cells].map((cell) => Math.round(cell.getBoundingClientRect().width));
    return { head: of(table.rows[0]), parts: [...table.querySelectorAll('.table-part:not(.far)')].map((part) => of(part.rows[0])) };
  });

  it('fits the parts laid out to the head again when the window narrows', async () => {
    await openWhole('table.md', page, 'After.');
    await program.pressKeys('G');
    await shownOnScreen('#content td', 'r1499', 'the last row on the screen');
    const wide = await widths();
    expect(wide.parts.length).toBeGreaterThan(0);
    for (const part of wide.parts) expect(part).toEqual(wide.head);

    await program.session.command('POST', '/window/rect', { width: 560, height: 800 });
    let narrow;
    await waitFor(async () => {
      narrow = await widths();
      return narrow.head[1] < wide.head[1] && narrow.parts.length > 0
        && narrow.parts.every((part) => part.join() === narrow.head.join());
    }, { what: 'the parts on the narrower head\'s columns' });
  }, 60_000);
});

describe('a paragraph of tens of thousands of inline elements', () => {
  const RUN = '*a'.repeat(25_000);
  const page = `# Emphasis\n\n${RUN} middle ${RUN}\n\nAfter the paragraph.\n`;
  it('shows its far parts once scrolled to or found, and copies it as it was', async () => {
    await openWhole('emphasis.md', page, 'After the paragraph.');
    expect(await program.execute(() => document.querySelectorAll('#content p .text-part.far').length)).toBeGreaterThan(20);

    await program.pressKeys('G');
    await shownOnScreen('#content p > .text-part:last-of-type > span > em:last-child', null, 'the paragraph\'s end on the screen');
    await findOnScreen('middle');

    const copied = await copyAll('After the paragraph.');
    const text = 'a'.repeat(25_000);
    expect(copied).toContain(`${text} middle ${text}\n`);
  }, 60_000);
});

describe('a document of over a megabyte that starts with a line of screens', () => {
  it('shows whole, though its start holds no first screen of its own', async () => {
    await openWhole('line.md', `${'word '.repeat(240_000)}\n\nAfter the line.\n`, 'After the line.');
  }, 60_000);
});

describe('loads while a document arrives', () => {
  // A screenful after the target, so it can come to rest at the top.
  const FAR = `# Far\n\n${sections(2_000_000)}## Target\n\nFound.\n\n${sections(20_000, 'Coda')}## Last\n\nEnd.\n`;
  const index = '# Index\n\n[far](far.md#target) [small](small.md)\n';

  it('reaches a hash target once its slice is in', async () => {
    program = await launch({ files: { 'index.md': index, 'far.md': FAR }, args: (d) => [`${d.docs}/index.md`] });
    await program.waitForShown();
    await program.execute(() => document.querySelector('a[href="far.md#target"]').click());
    await waitInPage(() => {
      const target = document.getElementById('user-content-target');
      return target !== null && Math.abs(target.getBoundingClientRect().top - 24) <= 1;
    }, 'the target at the top');
  });

  it('is overtaken cleanly by the next load', async () => {
    program = await launch({
      files: { 'index.md': index, 'far.md': FAR, 'small.md': '# Small\n\nJust this.\n' },
      args: (d) => [`${d.docs}/far.md`],
    });
    await program.waitForShown();
    expect(await program.execute(() => document.getElementById('user-content-last'))).toBeNull();
    // A link followed from the first screen of the far document loads the small one.
    await program.execute(() => {
      const link = document.createElement('a');
      link.href = 'small.md';
      document.getElementById('content').prepend(link);
      link.click();
    });
    await waitInPage(() => document.querySelector('#content h1')?.textContent === 'Small', 'the small document');
    // Nothing of the far document arrives afterwards.
    await program.evaluate(() => new Promise((resolve) => setTimeout(resolve, 1000)));
    expect(await program.execute(() => document.getElementById('content').textContent.trim())).toBe('Small\nJust this.');
  });
});

describe('a page of many diagrams', () => {
  const DIAGRAMS = 24;
  const text = ['# Diagrams\n'];
  for (let i = 0; i < DIAGRAMS; i += 1) {
    text.push(`## Diagram ${i}\n\n${'Words between the diagrams. '.repeat(30)}\n\n\`\`\`mermaid\nflowchart LR\n  A${i} --> B${i} --> C${i}\n\`\`\`\n`);
  }
  const PAGE = text.join('\n');

  /** Records the order in which the diagram blocks get their drawings. */
  const recordDrawing = () => program.execute(() => {
    const blocks = [...document.querySelectorAll('#content pre.mermaid')];
    window.__drawn = [];
    new MutationObserver(() => {
      for (const [i, block] of blocks.entries()) {
        if (block.querySelector('.mermaid-drawing') && !window.__drawn.includes(i)) window.__drawn.push(i);
      }
    }).observe(document.getElementById('content'), { childList: true, subtree: true });
  });

  it('draws a diagram far down once it is scrolled to, before the ones it was scrolled past', async () => {
    program = await launch({ files: { 'many.md': PAGE }, args: (d) => [`${d.docs}/many.md`] });
    await program.waitForShown();
    // The window shows with the first screen; the blocks further down come after it.
    await waitFor(() => program.execute((count) => document.querySelectorAll('#content pre.mermaid').length === count, DIAGRAMS),
      { what: 'every diagram block' });
    await recordDrawing();
    await program.pressKeys('G');
    const drawn = await waitFor(() => program.execute((last) => (window.__drawn.includes(last) ? window.__drawn : null), DIAGRAMS - 1),
      { what: 'the last diagram', timeout: 30_000 });
    // Some of those in the middle were still waiting.
    expect(drawn.length).toBeLessThan(DIAGRAMS);
    await waitFor(() => program.execute((count) => window.__drawn.length === count, DIAGRAMS),
      { what: 'every diagram, in the background', timeout: 30_000 });
  });

  it('moves the view for a key pressed while a style change redraws every diagram', async () => {
    program = await launch({ files: { 'many.md': PAGE }, args: (d) => [`${d.docs}/many.md`] });
    await program.waitForShown();
    await waitFor(() => program.execute((count) => document.querySelectorAll('#content pre.mermaid > .mermaid-drawing').length === count, DIAGRAMS),
      { what: 'every diagram', timeout: 30_000 });
    await program.pressKeys('t', 'd');
    const half = await program.execute(() => document.scrollingElement.clientHeight / 2);
    await waitFor(async () => (await program.execute(() => document.scrollingElement.scrollTop)) === half,
      { what: 'half a page down', timeout: 15_000 });
  });
});
