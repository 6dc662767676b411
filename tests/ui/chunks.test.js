import { describe, expect, it } from 'vitest';
import { random } from './support/random.js';
import { leadingPiece } from '../../ui/reader/render/chunks.js';

/** The text cut into leading pieces one after another: every cut the rules allow, as soon as allowed. */
function splitChunks(text, minSize) {
  const pieces = [];
  for (let rest = text; rest !== ''; ) {
    const piece = leadingPiece(rest, minSize);
    pieces.push(piece);
    rest = rest.slice(piece.length);
  }
  return pieces.length > 0 ? pieces : [text];
}

describe('leadingPiece, cut after cut', () => {
  it.each([
    ['short text stays whole', 'a\n\nb\n', 10, ['a\n\nb\n']],
    ['cuts after the first blank line that completes minSize', 'aaaa\n\nbbbb\n\ncccc\n', 6, ['aaaa\n\n', 'bbbb\n\n', 'cccc\n']],
    ['a blank line of spaces counts', 'aaaa\n \t\nbbbb\n', 6, ['aaaa\n \t\n', 'bbbb\n']],
    ['not before an indented line', 'aaaa\n\n  bb\n\ncc\n', 6, ['aaaa\n\n  bb\n\n', 'cc\n']],
    ['not before a tab', 'aaaa\n\n\tbb\n\ncc\n', 6, ['aaaa\n\n\tbb\n\n', 'cc\n']],
    ['not inside a fence', '```\naaaa\n\nbb\n```\n\ncc\n', 6, ['```\naaaa\n\nbb\n```\n\n', 'cc\n']],
    [
      'a fence closes only with the same character and a long enough run',
      '````\naa\n\n```\n\n~~~~\n\n````\n\ncc\n',
      6,
      ['````\naa\n\n```\n\n~~~~\n\n````\n\n', 'cc\n'],
    ],
    ['a closing line with text after the run is content', '~~~\naa\n~~~ x\n\nbb\n~~~\n\ncc\n', 6, ['~~~\naa\n~~~ x\n\nbb\n~~~\n\n', 'cc\n']],
    ['not inside display math', '$$\naaaa\n\nbb\n$$\n\ncc\n', 6, ['$$\naaaa\n\nbb\n$$\n\n', 'cc\n']],
    ['"$$" inside a fence does not open math', '```\n$$\n```\n\naaaaaa\n\nbb\n', 6, ['```\n$$\n```\n\n', 'aaaaaa\n\n', 'bb\n']],
    ['front matter stays in the first piece', '---\na\n\nb\n---\n\ncc\n', 6, ['---\na\n\nb\n---\n\n', 'cc\n']],
    ['no empty last piece after a final blank line', 'aaaaaa\n\n', 6, ['aaaaaa\n\n']],
    ['CRLF text', 'aaaa\r\n\r\nbbbb\r\n', 6, ['aaaa\r\n\r\n', 'bbbb\r\n']],
  ])('%s', (_name, text, minSize, expected) => {
    expect(splitChunks(text, minSize)).toEqual(expected);
  });
});

// Generated documents whose every legal cut is known from how they were built.
function words(next, count) {
  return Array.from({ length: count }, () => 'lorem ipsum dolor'.split(' ')[Math.floor(next() * 3)]).join(' ');
}

// Every block ends with a line break; none but `indented` starts with white space.
const BLOCKS = {
  paragraph: (next) => `${words(next, 3 + Math.floor(next() * 20))}\n${words(next, 5)}\n`,
  heading: (next) => `# ${words(next, 3)}\n`,
  fence: (next) => `\`\`\`js\n${words(next, 4)}\n\n$$\n\n~~~\n\n${words(next, 6)}\n\`\`\`\n`,
  longFence: (next) => `~~~~\n${words(next, 4)}\n\n~~~\n\n\`\`\`\n\n~~~~~\n`,
  math: (next) => `$$\n${words(next, 3)}\n\n\\frac{a}{b}\n\n  $$  \n`,
  listWithContinuation: (next) => `- ${words(next, 4)}\n\n  ${words(next, 6)}\n`,
  indented: (next) => `    ${words(next, 3)}\n\n    ${words(next, 3)}\n`,
};
const SEPARATORS = ['\n', ' \t\n', '\r\n'];

function generate(next) {
  let text = '';
  const legal = new Set();
  if (next() < 0.3) text += `---\ntitle: x\n\n\n${words(next, 30)}\n\n---\n\n`;
  const count = 5 + Math.floor(next() * 40);
  const names = Object.keys(BLOCKS);
  for (let i = 0; i < count; i += 1) {
    const name = names[Math.floor(next() * names.length)];
    if (text !== '' && name !== 'indented') legal.add(text.length);
    text += BLOCKS[name](next) + SEPARATORS[Math.floor(next() * SEPARATORS.length)];
  }
  return { text, legal };
}

describe('leadingPiece over generated documents', () => {
  it('cuts only where legal, as soon as legal, and the pieces re-join to the text', () => {
    const next = random(20240611);
    for (let round = 0; round < 300; round += 1) {
      const { text, legal } = generate(next);
      const minSize = 20 + Math.floor(next() * 300);
      const pieces = splitChunks(text, minSize);
      expect(pieces.join('')).toBe(text);

      let start = 0;
      pieces.forEach((piece, i) => {
        const end = start + piece.length;
        const isLast = i === pieces.length - 1;
        if (!isLast) {
          expect(piece.length).toBeGreaterThanOrEqual(minSize);
          expect(legal.has(end), `cut at ${end} of ${JSON.stringify(text)}`).toBe(true);
        }
        // No earlier legal cut was skipped.
        for (const position of legal) {
          if (position > start && position < end && position - start >= minSize) {
            throw new Error(`skipped the cut at ${position} (minSize ${minSize}) in ${JSON.stringify(text)}`);
          }
        }
        start = end;
      });
    }
  });
});
