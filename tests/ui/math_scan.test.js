import GithubSlugger from 'github-slugger';
import { describe, expect, it } from 'vitest';
import { random } from './support/random.js';
import { createEngine, createRenderEnv } from '../../ui/reader/render/engine.js';
import { addMath } from '../../ui/reader/render/math.js';
import { mayHoldMath } from '../../ui/reader/render/math_scan.js';

const plain = createEngine();
const math = addMath(createEngine());
const render = (engine, text) => engine.render(text, createRenderEnv(new GithubSlugger()));

describe('mayHoldMath', () => {
  it.each([
    ['no dollar', '# Title\n\ntext `code`\n', false],
    ['dollars only in a fence', '```sh\necho $HOME\n$$\n```\n', false],
    ['dollars only in a tilde fence with a long run', '~~~~\n$x$\n~~~\n$y$\n~~~~\n', false],
    ['dollars only in code spans', 'run `$PATH` or ``a ` $b``\n', false],
    ['a code span over a table cell boundary', '| `a | $b` |\n| - | - |\n', true],
    ['an indented fence in a list item', '1. Run:\n\n   ```sh\n   $ make\n   ```\n\nDone.\n', false],
    ['inline math', 'so $x$ holds\n', true],
    ['display math', '$$\nx\n$$\n', true],
    ['a dollar after a fence closes', '```\n$a\n```\nthen $b$\n', true],
    ['a shorter run does not close a fence', '````\n```\n$a$\n````\n', false],
    ['an unclosed fence runs to the end', '```\n$a$\n', false],
    ['a closer with text after it is content', '```\n``` x\n$a$\n', false],
    ['a backtick info string is no fence', '``` a`b\n$x$\n```\n', true],
    ['a code span left open reaches the next line', '`a\nb` $x$ `c`\n', true],
    ['a backslash-escaped backtick opens nothing', '\\`$x$`\n', true],
    ['a dollar in a link title', '[a](u "`") $x$ `b`\n', true],
    ['a fence inside an HTML block', '<div>\n```\n\n$x$\n', true],
    ['a fence inside an HTML comment', '<!--\n\n```\n-->\n$x$\n', true],
    ['a comment that ends on its line', '<!-- badges -->\n\n```\n$x\n```\n', false],
    ['a fence in a quote', '> ```\n> $x$\n> ```\n', true],
    ['a fence on a list marker line', '- ```\n\n  ```\n  $x$\n', true],
    ['an indented fence left by a shallower line', '- a\n\n  ```\n  b\nc $x$\n', true],
    ['a dollar in an indented code block', '    echo $x\n', true],
    ['a fence-like table header', '~~~ | a\n---|---\n$x$\n', true],
    ['a span left open before a "|" leaves the line in doubt', '`a | b` $x$ `\n', true],
    ['CRLF fences', '```\r\n$a$\r\n```\r\n', false],
  ])('%s', (_name, text, expected) => {
    expect(mayHoldMath(text)).toBe(expected);
  });
});

// Random documents built from pieces that stress fences, code spans, HTML,
// links, lists, quotes and tables around dollar signs. Whenever the scan says
// no, the math engine must render exactly what the plain engine renders.
// Each line: a container prefix, one or two bodies and a line break.
const PREFIXES = ['', '', '', ' ', '  ', '   ', '    ', '\t', '- ', '  - ', '1. ', '> ', '| ', '<div>', '<!--', '[x]: ', '# ', '-->'];
const BODIES = [
  '```', '````', '~~~', '```js', '``` a`b', '$$', '$x$', '`$x$`', 'a `b', 'c` d', 'a | `b | $c` |', '|---|---|',
  '---', '', '', 'text $', '``$``', '[a](u "`")', '\\`$x$`', '<span title="`">', '`` ` ``', '$a `b$` c`',
  '<pre>', '</pre>', 'http://x/`y', '[^1]', '\\$',
];
const BREAKS = ['\n', '\n', '\n\n', '\r\n'];

function generate(next) {
  const pick = (list) => list[Math.floor(next() * list.length)];
  let text = '';
  for (let count = 2 + Math.floor(next() * 14); count > 0; count -= 1) {
    text += pick(PREFIXES) + pick(BODIES) + (next() < 0.3 ? pick(BODIES) : '') + pick(BREAKS);
  }
  return text;
}

describe('mayHoldMath over generated documents', () => {
  it('says no only where the math engine renders like the plain one', () => {
    const next = random(20261230);
    let negatives = 0;
    for (let round = 0; round < 8000; round += 1) {
      const text = generate(next);
      if (!text.includes('$') || mayHoldMath(text)) continue;
      negatives += 1;
      expect(render(math, text), JSON.stringify(text)).toBe(render(plain, text));
    }
    // The scan must not simply answer yes to every text with a dollar.
    expect(negatives).toBeGreaterThan(200);
  });
});
