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

const partLines = (code) => [...code.children].map((part) => part.textContent.split('\n').length - 1);

describe('codeInParts', () => {
  it('leaves a block of fewer than 1,000 lines whole', () => {
    const html = lines(999);
    expect(codeInParts(html)).toBe(html);
  });

  it.each([
    ['1,000 lines', lines(1000), [200, 200, 200, 200, 200]],
    ['1,234 lines, the first part taking the lines left over', lines(1234), [234, 200, 200, 200, 200, 200]],
    ['1,100 lines, the last without a newline', lines(1099).concat('last'), [300, 200, 200, 200, 200]],
  ])('cuts %s in parts of 200 lines from the end, each ending a line', (_name, html, counts) => {
    const code = codeOf(codeInParts(html));
    expect(code.children.length).toBe(counts.length);
    // Each part's lines are in one span, which a far part leaves undisplayed.
    expect([...code.children].every((part) => part.className === PART_CLASS && part.childNodes.length === 1)).toBe(true);
    expect(code.textContent).toBe(html);
    expect(partLines(code).slice(0, -1)).toEqual(counts.slice(0, -1));
    expect(code.lastElementChild.textContent.split('\n').length).toBe(html.endsWith('\n') ? PART_LINES + 1 : PART_LINES);
  });

  it('keeps the highlighting of every character, closing and opening again the spans a cut goes through', () => {
    // A comment of three lines around each cut, inside a span of an embedded language.
    const html = `<span class="language-xml">${lines(1200, (i) => (i % 200 === 199
      ? '<span class="hljs-comment">/* open'
      : i % 200 === 1 && i > 1 ? 'still */</span> <span class="hljs-keyword">let</span> &lt;x&gt;' : `<span class="hljs-title">t${i}</span> = 1;`))}</span>`;
    const whole = codeOf(html);
    const parted = codeOf(codeInParts(html));
    expect(parted.children.length).toBe(6);
    expect(styledCharacters(parted)).toEqual(styledCharacters(whole));
    expect(parted.children[1].firstElementChild.innerHTML).toMatch(/^<span class="language-xml"><span class="hljs-comment">still/);
  });
});
