import { describe, expect, it } from 'vitest';
import { LINE_TEXT, markupWeight, textWeight } from '../../ui/reader/render/text_weight.js';
import { renderMarkdown } from './support/render_whole.js';

/** The page's weight of the nodes `markup` parses to. */
function nodesWeight(markup) {
  const holder = document.createElement('div');
  holder.innerHTML = markup;
  return [...holder.childNodes].reduce((sum, node) => sum + textWeight(node), 0);
}

describe('text weight', () => {
  it.each([
    ['a paragraph: its text and its line', '<p>twelve chars</p>', 12 + LINE_TEXT],
    ['a list: each item starts a line', '<ul><li>a</li><li>b</li></ul>', 2 + 2 * LINE_TEXT],
    ['code: each line', '<pre><code>a\nb\nc\n</code></pre>', 6 + 4 * LINE_TEXT],
    ['loose text: only itself', 'loose', 5],
    ['a character reference: one character', '<p>a &amp; b &#x2014; c</p>', 9 + LINE_TEXT],
    ['a displayed formula and an image: a line each', '<span class="x katex-display">f</span><img alt="i">', 1 + 2 * LINE_TEXT],
    ['a comment and attributes with ">": no text', '<a title="a > b" href=\'#\'><!-- a > b -->x</a>', 1],
    ['newlines between blocks: text, not lines', '<p>a</p>\n<p>b</p>\n', 4 + 2 * LINE_TEXT],
  ])('weighs %s', (_name, markup, expected) => {
    expect(nodesWeight(markup)).toBe(expected);
    expect(markupWeight(markup)).toBe(expected);
  });

  it('weighs a rendered document from its markup as the page weighs its nodes', async () => {
    const { html } = await renderMarkdown([
      '# Title', 'Prose with *emphasis*, `code` & [a link](#x).', '- one\n- two\n  1. nested',
      '| a | b |\n|---|---:|\n| 1 | 2 |', '```js\nlet x = 1;\nlet y = "<b>";\n```', '> quoted\n\n---',
      'Term\n\n<details><summary>More</summary>\n\nHidden.\n\n</details>', '$$\nx^2\n$$',
    ].join('\n\n'));
    expect(markupWeight(html)).toBe(nodesWeight(html));
  });
});
