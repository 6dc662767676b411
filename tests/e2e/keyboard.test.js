// Reading from the keyboard in the real program: motion, headings, the
// outline, find, look changes, and following links with a back stack.
import { afterEach, describe, expect, it } from 'vitest';
import { launch, waitFor } from './harness/index.js';

const CTRL = '\uE009';
const ENTER = '\uE007';
const ESCAPE = '\uE00C';
const BACKSPACE = '\uE003';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

const sections = Array.from({ length: 30 }, (_, i) =>
  `## Section ${i}\n\n${Array.from({ length: 4 }, (_, j) => `Paragraph ${i}.${j} with enough words to fill a line or two of the column.`).join('\n\n')}`,
).join('\n\n');

async function open(files = {}) {
  program = await launch({
    files: { 'long.md': `# Long\n\n[the other one](other.md#far)\n\n${sections}\n`, ...files },
    args: (d) => [`${d.docs}/long.md`],
  });
  await program.waitForShown();
  // The window shows with the first screen; the keys here act on the whole document.
  await waitFor(() => program.execute(() => document.getElementById('user-content-section-29') !== null),
    { what: 'the whole document' });
}

const scrollTop = () => program.execute(() => document.scrollingElement.scrollTop);
// Animations run on the display's frames, which are slow under a virtual display.
const scrollsTo = (expected, what) =>
  waitFor(async () => (await scrollTop()) === expected, { what, timeout: 15_000 });
const headingTop = (id) =>
  program.execute((i) => document.getElementById(`user-content-${i}`)?.getBoundingClientRect().top ?? -1, id);
// Scroll positions are whole pixels; layout positions need not be.
const atClearance = (top) => Math.abs(top - 24) <= 1;

describe('motion', () => {
  it('goes to the bottom with G, back to the top with gg, and pages with the space bar', async () => {
    await open();
    await program.pressKeys('G');
    // At the bottom as it is then: the rest of the document may still be coming in.
    await waitFor(() => program.execute(() => {
      const { scrollTop, scrollHeight, clientHeight } = document.scrollingElement;
      return scrollTop === scrollHeight - clientHeight && document.querySelector('#user-content-section-29') !== null;
    }), { what: 'the bottom', timeout: 15_000 });
    await program.pressKeys('g', 'g');
    await scrollsTo(0, 'the top');
    await program.pressKeys(' ');
    await scrollsTo(1000 - 48, 'a page down');
  });

  it('jumps to the next heading and opens the outline at the current one', async () => {
    await open();
    // Heading jumps measure from where the page is, so each waits for the last.
    await program.pressKeys(']');
    await waitFor(async () => atClearance(await headingTop('long')), { what: 'the first heading', timeout: 15_000 });
    await program.pressKeys(']');
    await waitFor(async () => atClearance(await headingTop('section-0')), { what: 'the second heading', timeout: 15_000 });
    await program.pressKeys('o');
    expect(await program.execute(() => [document.querySelector('.outline.open li.selected')?.textContent, document.querySelectorAll('.outline li').length]))
      .toEqual(['Section 0', 31]);
    await program.pressKeys('j', ENTER);
    expect(await program.execute(() => document.querySelector('.outline.open'))).toBeNull();
    await waitFor(async () => atClearance(await headingTop('section-1')), { what: 'the outline jump', timeout: 15_000 });
  });
});

describe('find', () => {
  it('highlights matches, steps through them and clears on Escape', async () => {
    await open();
    await program.pressKeys('/');
    await program.pressKeys(...'Paragraph 12.'.split(''), ENTER);
    const found = await waitFor(() => program.execute(() => {
      const hits = document.querySelectorAll('mark.search-hit');
      return hits.length ? [hits.length, document.querySelector('.search-count').textContent, document.querySelector('.search-bar.open') !== null] : null;
    }), { what: 'the matches' });
    expect(found).toEqual([4, '1/4', false]);
    await program.pressKeys('n');
    expect(await program.execute(() => document.querySelector('.search-count').textContent)).toBe('2/4');
    await program.pressKeys(ESCAPE);
    expect(await program.execute(() => document.querySelectorAll('mark.search-hit').length)).toBe(0);
  });

  it('lands on the match when Escape clears the highlights while the view travels there', async () => {
    await open();
    await program.pressKeys('/');
    await program.pressKeys(...'Paragraph 25.3'.split(''), ENTER, ESCAPE);
    const paragraphTop = () => program.execute(() =>
      [...document.querySelectorAll('#content p')].find((p) => p.textContent.startsWith('Paragraph 25.3'))?.getBoundingClientRect().top ?? -1);
    await waitFor(async () => {
      const top = await paragraphTop();
      return top >= 0 && top < (await program.execute(() => innerHeight));
    }, { what: 'the paragraph of the match on the screen', timeout: 15_000 });
    // The jump is over: the view stays there.
    await new Promise((resolve) => setTimeout(resolve, 500));
    const top = await paragraphTop();
    expect(top >= 0 && top < (await program.execute(() => innerHeight))).toBe(true);
  });
});

describe('look', () => {
  it('cycles the style with t and steps the font size with Ctrl+=, saving both', async () => {
    await open();
    await program.pressKeys('t');
    await program.pressChord([CTRL], '=');
    await waitFor(() => program.execute(() => document.documentElement.dataset.style === 'book'
      && document.documentElement.style.getPropertyValue('--font-size') === '18px'), { what: 'book at 18px' });
    const saved = (await program.invoke('load_settings')).ok;
    expect([saved.style, saved.fontSize]).toEqual(['book', 18]);
  });
});

describe('links', () => {
  it('follows a link to another document at its anchor and comes back with Backspace', async () => {
    const filler = 'Filler paragraph.\n\n'.repeat(60);
    await open({ 'other.md': `# Other\n\n${filler}## Far\n\n${filler}` });
    await program.execute(() => document.querySelector('#content a[href="other.md#far"]').click());
    await waitFor(async () => (await program.titles())[0] === 'other.md', { what: 'the other document' });
    await waitFor(async () => atClearance(await headingTop('far')), { what: 'the anchor at the top' });
    await program.pressKeys(BACKSPACE);
    await waitFor(async () => (await program.titles())[0] === 'long.md', { what: 'the way back' });
    expect(await program.execute(() => document.querySelector('#content h1').textContent)).toBe('Long');
  });

  it('shows the error for a link whose path holds a NUL byte, never the file before it', async () => {
    program = await launch({
      files: { 'cut.md': '[secret](secret%00.md)\n', secret: 'the secret text\n' },
      args: (d) => [`${d.docs}/cut.md`],
    });
    await program.waitForShown();
    await program.execute(() => document.querySelector('#content a').click());
    const shown = await waitFor(async () => {
      const text = await program.execute(() => document.getElementById('content').textContent);
      return text.includes('NUL') ? text : null;
    }, { what: 'the error' });
    expect(shown).toContain('the path contains a NUL byte');
    expect(shown).not.toContain('the secret text');
  });
});
