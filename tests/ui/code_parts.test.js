import { describe, expect, it } from 'vitest';
import { PART_CLASS, PART_LINES, codeInParts } from '../../ui/reader/render/code_parts.js';

const lines = (count, make = (i) => `line ${i}`) => Array.from({ length: count }, (_, i) => `${make(i)}\n`).join('');

/** The code element holding `html`. */
function codeOf(html) {
  const code = document.createElement('code');
  code.innerHTML = html;
  return code;
}

/** Each character of the code's text with the classes of the spans around it, parts left out. */
function styledCharacters(code) {
  const out = [];
  const walker = document.createTreeWalker(code, NodeFilter.SHOW_TEXT);
  for (let node = walker.nextNode(); node; node = walker.nextNode()) {
    const classes = [];
    for (let at = node.parentElement; at !== code; at = at.parentElement) {
      const inPart = at.classList.contains(PART_CLASS) || at.parentElement.classList.contains(PART_CLASS);
      if (!inPart) classes.unshift(at.className);
    }
    for (const character of node.data) out.push(`${classes.join('>')}:${character}`);
  }
  return out;
}

/** Lines of a text: a last one without a newline counts too. */
const lineCount = (text) => text.split('\n').length - (text.endsWith('\n') ? 1 : 0);
const partsOf = (code) => [...code.children].filter((child) => child.className === PART_CLASS);

describe('codeInParts', () => {
  it('leaves a block of fewer than 1,000 lines whole', () => {
    const html = lines(999);
    expect(codeInParts(html)).toBe(html);
  });

  it.each([
    ['1,000 lines', lines(1000), [200, 200, 200, 200, 200]],
    ['1,234 lines, the first part taking the lines left over', lines(1234), [234, 200, 200, 200, 200, 200]],
    ['1,100 lines, the last without a newline', lines(1099).concat('last'), [300, 200, 200, 200, 200]],
  ])('cuts %s in parts of 200 lines from the end, after the lines left over', (_name, html, counts) => {
    const code = codeOf(codeInParts(html));
    const parts = partsOf(code);
    // Each part's lines are in one span, which a far part leaves undisplayed.
    expect(parts.every((part) => part.childNodes.length === 1)).toBe(true);
    expect(code.textContent).toBe(html);
    const leading = html.slice(0, html.indexOf(parts[0].textContent));
    expect([lineCount(leading), ...parts.map((part) => lineCount(part.textContent))]).toEqual(counts);
    expect(parts.slice(0, -1).every((part) => part.textContent.endsWith('\n'))).toBe(true);
    expect(counts.slice(1).every((count) => count === PART_LINES)).toBe(true);
  });

  it('keeps the highlighting of every character, closing and opening again the spans a cut goes through', () => {
    // A comment of three lines around each cut, inside a span of an embedded language.
    const html = `<span class="language-xml">${lines(1200, (i) => (i % 200 === 199
      ? '<span class="hljs-comment">/* open'
      : i % 200 === 1 && i > 1 ? 'still */</span> <span class="hljs-keyword">let</span> &lt;x&gt;' : `<span class="hljs-title">t${i}</span> = 1;`))}</span>`;
    const whole = codeOf(html);
    const parted = codeOf(codeInParts(html));
    expect(partsOf(parted)).toHaveLength(5);
    expect(styledCharacters(parted)).toEqual(styledCharacters(whole));
    expect(partsOf(parted)[0].firstElementChild.innerHTML).toMatch(/^<span class="language-xml"><span class="hljs-comment">still/);
  });
});
