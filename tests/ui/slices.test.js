import { describe, expect, it, vi } from 'vitest';
import GithubSlugger from 'github-slugger';
import MarkdownIt from 'markdown-it';
import anchor from 'markdown-it-anchor';
import footnote from 'markdown-it-footnote';
import { createEngine, createRenderEnv, engineFor } from '../../ui/reader/render/engine.js';
import { headingIds } from '../../ui/reader/render/heading_ids.js';
import { renderMarkdown } from './support/render_whole.js';
import { definitionLines } from '../../ui/reader/render/definitions.js';
import { renderOpening } from '../../ui/reader/render/opening.js';
import { isWholeDocument } from '../../ui/reader/render/slice_source.js';
import { FIRST_SCREEN, FIRST_SCREEN_HTML, FIRST_SCREEN_WEIGHT, renderFirstScreen, renderSlices } from '../../ui/reader/render/slices.js';
import { markupWeight } from '../../ui/reader/render/text_weight.js';

async function collect(text, options) {
  const slices = [];
  for await (const slice of renderSlices(text, options)) slices.push(slice);
  return slices;
}

const filler = (label, size) => {
  const paragraphs = [];
  for (let i = 0, length = 0; length < size; i += 1) {
    const paragraph = `${label} paragraph ${i}, some words to read through, *and emphasis* too.`;
    paragraphs.push(paragraph);
    length += paragraph.length + 2;
  }
  return paragraphs.join('\n\n');
};

describe('heading ids in one pass', () => {
  const withPlugin = () =>
    new MarkdownIt({ html: true, typographer: true })
      .use(footnote)
      .use(anchor, { slugifyWithState: (text, state) => state.env.slugger.slug(text), tabIndex: false });
  const withRule = () => new MarkdownIt({ html: true, typographer: true }).use(footnote).use(headingIds);

  it.each([
    ['repeats, numbered forms and every level', '# A\n## A\n### A 1\n#### A\n##### a\n###### A-1'],
    ['inline code, emphasis, links and images in headings', '# `x` and *y* [link](#z) ![alt](p.png)\n## **b**`c`'],
    ['typographic replacements and punctuation', '# "Quoted" -- (c)\n# !!!\n# ???\n# ...'],
    ['setext headings, headings in lists, quotes and footnotes', 'Title\n=====\n\n- # In a list\n\n> ## Quoted\n\nText[^1]\n\n[^1]: # Not a heading'],
    ['raw HTML headings stay alone', '<h2>raw</h2>\n\n# Raw\n\n<h1 id="x">y</h1>'],
    ['non-Latin text and empty headings', '# Ünïcødé 日本語\n#\n# \n## Ελληνικά'],
    ['prototype names', '# constructor\n# __proto__\n# hasOwnProperty\n# constructor'],
  ])('gives the anchor plugin\'s output: %s', (_name, text) => {
    const render = (md) => md.render(text, createRenderEnv(new GithubSlugger()));
    expect(render(withRule())).toBe(render(withPlugin()));
  });

  it('gives the anchor plugin\'s output for a long document of many sections', () => {
    const text = Array.from({ length: 300 }, (_, i) => `## Part ${i % 7}\n\ntext ${i}\n\n### Part ${i % 7}\n`).join('\n');
    const render = (md) => md.render(text, createRenderEnv(new GithubSlugger()));
    expect(render(withRule())).toBe(render(withPlugin()));
  });
});

// Every kind of block that must stay whole, repeated until the text is far
// longer than one slice.
function blockKinds(i) {
  return [
    `## Section ${i}`,
    `- item ${i}\n- item with a [reference][ref]\n  - nested\n\n  continued paragraph\n- last`,
    `1. one\n2. two\n\n   loose`,
    `| a | b |\n|---|---|\n| ${i} | *x* |\n| c | d |`,
    '```js\nconst a = 1;\n\nconst b = 2;\n```',
    `$$\n\\frac{${i}}{2}\n$$`,
    `<div class="raw">\n<p>html ${i}</p>\n</div>`,
    `> quoted ${i}\n>\n> - list in quote`,
    `Text with a note.[^n${i}]`,
  ].join('\n\n');
}

const TAGS = ['ul', 'ol', 'li', 'table', 'tr', 'pre', 'code', 'p', 'div', 'blockquote', 'section'];
function unbalancedTags(html) {
  const count = (pattern) => (html.match(pattern) ?? []).length;
  return TAGS.filter((tag) => count(new RegExp(`<${tag}[\\s>]`, 'g')) !== count(new RegExp(`</${tag}>`, 'g')));
}

describe('slices of a whole document', () => {
  const sections = Array.from({ length: 120 }, (_, i) => blockKinds(i)).join('\n\n');
  const notes = Array.from({ length: 120 }, (_, i) => `[^n${i}]: Note ${i}\n    with a second line.`).join('\n\n');
  const text = `${sections}\n\n[ref]: https://ref.example\n\n${notes}\n`;

  it('never end inside a list, table, fence, display math, HTML block or the footnote list', async () => {
    const slices = await collect(text);
    expect(slices.length).toBeGreaterThan(5);
    expect(slices.map((slice) => unbalancedTags(slice.html)).filter((tags) => tags.length > 0)).toEqual([]);
    const footnoteList = slices.filter((slice) => slice.html.includes('<section class="footnotes">'));
    expect(footnoteList).toHaveLength(1);
    expect(footnoteList[0].html).toContain('Note 119');
  });

  it('join to the engine\'s render of the whole text', async () => {
    const md = await engineFor(text);
    const expected = md.render(text, createRenderEnv(new GithubSlugger()));
    expect((await renderMarkdown(text)).html).toBe(expected);
  });

  it('parse a block\'s inline content only once its slice is asked for', async () => {
    const md = await engineFor(text);
    const inlineParse = vi.spyOn(md.inline, 'parse');
    try {
      const slices = renderSlices(text, { preview: false });
      await slices.next();
      const forTheFirst = inlineParse.mock.calls.length;
      for await (const slice of slices) void slice;
      expect(forTheFirst).toBeGreaterThan(0);
      expect(forTheFirst).toBeLessThan(inlineParse.mock.calls.length / 4);
    } finally {
      inlineParse.mockRestore();
    }
  });

  // The inline parse runs a block at a time: what depends on the blocks before or after must come out the same.
  it.each([
    ['footnotes referenced again, in a list, inside a note and inline', 60, [
      'Text[^a] and again[^a], an inline note^[inline *note*] and [^b].',
      '- a list with a note[^c]\n\n  [^c]: Defined in the list.',
      '[^a]: First, with a nested reference[^b].\n\n[^b]: Second, with a heading below.\n\n    ## In a note',
      '[^unused]: Never referenced.',
    ]],
    ['headings whose ids repeat across the document, and one in a note', 60, [
      '# Intro', '## Intro', 'See [^h].', '# Intro', '### Intro 1', '[^h]: # Intro',
    ]],
    ['references defined last, task lists, alerts and typographic quotes', 60, [
      'See [the docs][docs] and "quoted" text -- (c).',
      '- [ ] open\n- [x] done',
      '> [!NOTE]\n> A note with\n> > a nested quote',
      'www.example.org and :sparkles:',
      '[docs]: https://docs.example',
    ]],
    ['a large table, a very long paragraph and math', 3, [
      `| a | b |\n|---|---|\n${'| x | *y* |\n'.repeat(1200)}`,
      Array.from({ length: 4000 }, (_, i) => `*w${i}*`).join(' '),
      'Inline $x^2$ and\n\n$$\n\\frac{1}{2}\n$$',
    ]],
  ])('join to the engine\'s render of the whole text: %s', async (_name, times, blocks) => {
    // Repeated until it takes many slices, with its definitions once at the end.
    const isDefinition = (block) => block.startsWith('[^') || block.startsWith('[docs]');
    const body = blocks.filter((block) => !isDefinition(block)).join('\n\n');
    const whole = `${Array.from({ length: times }, () => body).join('\n\n')}\n\n${blocks.filter(isDefinition).join('\n\n')}\n`;
    const md = await engineFor(whole);
    expect((await renderMarkdown(whole)).html).toBe(md.render(whole, createRenderEnv(new GithubSlugger())));
  });

  it('resolve references and footnotes defined at the end from the very first slice', async () => {
    const [first] = await collect(text);
    expect(first.kind).toBe('preview');
    expect(first.html).toContain('<a href="https://ref.example">reference</a>');
    expect(first.html).toContain('<sup class="footnote-ref"><a href="#fn1" id="fnref1">[1]</a></sup>');
  });
});

describe('slice ends', () => {
  // Blocks of many sizes, so cuts fall by content and not by a fixed count.
  const blocks = Array.from({ length: 2000 }, (_, i) =>
    i % 5 === 0 ? `## Part ${i}` : `Block ${i}: ${'some words to read '.repeat(1 + ((i * 7) % 23))}`);
  const versionOf = (edit) => edit(blocks.slice()).join('\n\n');
  const htmls = async (text) => (await collect(text, { preview: false })).map((slice) => slice.html);

  it.each([
    ['a word changed in the middle', (list) => { list[1000] += ' changed'; return list; }],
    ['a block inserted in the middle', (list) => { list.splice(1000, 0, 'A new block.'); return list; }],
    ['a block removed in the middle', (list) => { list.splice(1000, 1); return list; }],
    ['blocks inserted at the start', (list) => ['New first block.', 'And a second.', ...list]],
  ])('move only around an edit: %s', async (_name, edit) => {
    const before = await htmls(versionOf((list) => list));
    const after = await htmls(versionOf(edit));
    expect(before.length).toBeGreaterThan(20);
    const old = new Set(before);
    const fresh = after.flatMap((html, index) => (old.has(html) ? [] : [index]));
    expect(fresh.length).toBeGreaterThan(0);
    expect(fresh.length).toBeLessThanOrEqual(3);
    // What changed is one run of slices.
    expect(fresh.at(-1) - fresh[0]).toBe(fresh.length - 1);
  });

  it('are the same whether or not a first screen went before', async () => {
    const text = versionOf((list) => list);
    const withPreview = await collect(text);
    const without = await collect(text, { preview: false });
    expect(withPreview[0].kind).toBe('preview');
    expect(without.every((slice) => slice.kind === 'slice')).toBe(true);
    expect(without.map((slice) => slice.html)).toEqual(withPreview.map((slice) => slice.html));
  });
});

describe('the first screen', () => {
  const body = filler('Long', 3 * FIRST_SCREEN);

  it.each([
    ['a one-line definition: the preview stands', '[ref]: https://x.example', false],
    ['a definition whose title is on the next line: the slices begin again', '[ref]: https://x.example\n  "Title"', true],
    ['a definition inside a fence is no definition: the slices begin again', '```\n[ref]: https://x.example\n```', true],
  ])('%s', async (_name, definition, replaced) => {
    const text = `See [the docs][ref].\n\n${body}\n\n${definition}\n`;
    const slices = await collect(text);
    expect(slices[0].kind).toBe('preview');
    expect(slices[1].replacesPreview === true).toBe(replaced);
    expect((await renderMarkdown(text)).html).toBe(createEngine().render(text, createRenderEnv(new GithubSlugger())));
  });

  it('is a short leading part of a long text, and a short text has none', async () => {
    const [preview] = await collect(`# Title\n\n${body}`);
    expect(preview.html.length).toBeLessThan(3 * FIRST_SCREEN);
    expect(preview.html.startsWith('<h1 id="title">Title</h1>')).toBe(true);
    expect((await collect('# Short\n\ntext')).map((slice) => slice.kind)).toEqual(['slice']);
    // A first line that runs on for screens would be parsed twice, whole each time.
    expect((await collect(`${'*a'.repeat(20_000)}\n\nAfter.\n`)).map((slice) => slice.kind)).not.toContain('preview');
  });

  it('ends by its markup where that is dense, and the slices after it make the whole', async () => {
    const text = Array.from({ length: 400 }, (_, i) => `Formula $x_{${i}}^2 + \\sqrt{${i}}$ here.`).join('\n\n');
    const [preview, ...rest] = await collect(text);
    expect(preview.kind).toBe('preview');
    // A first screen of the text's own length would hold about 110 of these.
    expect(preview.html.split('class="katex"').length - 1).toBeLessThan(40);
    expect(preview.html.length).toBeGreaterThanOrEqual(FIRST_SCREEN_HTML);
    expect(rest[0].replacesPreview).toBeUndefined();
    const md = await engineFor(text);
    expect([preview, ...rest].map((slice) => slice.html).join('')).toBe(md.render(text, createRenderEnv(new GithubSlugger())));
  });

  it('ends by its weight where its blocks are tall for their text, and the slices after it make the whole', async () => {
    const text = Array.from({ length: 200 }, (_, i) => `- item ${i}\n- next\n\n\`\`\`js\nlet a${i};\nlet b;\n\`\`\``).join('\n\n');
    const [preview, ...rest] = await collect(text);
    const blocks = preview.html.split(/(?=<ul>|<pre>)/);
    expect(markupWeight(preview.html)).toBeGreaterThanOrEqual(FIRST_SCREEN_WEIGHT);
    expect(markupWeight(blocks.slice(0, -1).join(''))).toBeLessThan(FIRST_SCREEN_WEIGHT);
    // The text's own length would have held more.
    expect(preview.html.split('<pre>').length - 1).toBeLessThan(text.slice(0, FIRST_SCREEN).split('```js').length - 1);
    expect(rest[0].replacesPreview).toBeUndefined();
    expect([preview, ...rest].map((slice) => slice.html).join('')).toBe(createEngine().render(text, createRenderEnv(new GithubSlugger())));
  });

  it.each([
    ['a code block', (lines) => `\`\`\`js\n${lines.map((line) => `let ${line};`).join('\n')}\n\`\`\`\n`, '<pre><code class="hljs language-js">'],
    ['a table', (lines) => `| a |\n|---|\n${lines.map((line) => `| ${line} |`).join('\n')}\n`, '<table>'],
  ])('shows the first lines of %s longer than a few screens, replaced by the whole', async (_name, block, start) => {
    const text = `${block(Array.from({ length: 3000 }, (_, i) => `x${i}`))}\nAfter.\n`;
    const slices = await collect(text);
    expect(slices[0].kind).toBe('preview');
    expect(slices[0].html.startsWith(start)).toBe(true);
    expect(slices[0].html.length).toBeLessThan(8 * FIRST_SCREEN);
    expect(slices[1].replacesPreview).toBe(true);
    expect(slices.slice(1).map((slice) => slice.html).join('')).toBe(createEngine().render(text, createRenderEnv(new GithubSlugger())));
  });

  it('carries the front matter, once', async () => {
    const slices = await collect(`---\ntitle: x\n---\n${body}`);
    expect(slices.map((slice) => slice.frontmatter).filter((value) => value !== undefined)).toEqual(['title: x']);
  });

  describe('rendered from the start of a text before the whole is at hand', () => {
    const start = (text, length) => text.slice(0, text.indexOf('\n', length) + 1);

    it.each([
      ['references and a footnote defined at the end', `See [the docs][ref] and a note.[^n]\n\n${body.repeat(3)}\n\n[ref]: https://x.example\n\n[^n]: The note.\n`],
      ['front matter', `---\ntitle: x\n---\n# Title\n\n${body.repeat(3)}`],
      ['formulas, whose first screen ends by its markup', Array.from({ length: 1500 }, (_, i) => `Formula $x_{${i}}^2$.`).join('\n\n')],
      ['a code block longer than the start', `\`\`\`js\n${Array.from({ length: 3000 }, (_, i) => `let x${i};`).join('\n')}\n\`\`\`\n\nAfter.\n`],
    ])('is the preview the whole text gives, and the slices follow on from it: %s', async (_name, text) => {
      // The start holds more than the longest first screen, as the page's does.
      const cut = start(text, 5 * FIRST_SCREEN);
      const early = await renderFirstScreen(cut, definitionLines(text, cut.length));
      const [preview, ...rest] = await collect(text);
      expect(early).toEqual(preview);
      const following = [];
      for await (const slice of renderSlices(text, { shown: early.html })) following.push(slice);
      expect(following).toEqual(rest.map((slice, i) => (i === 0 && slice.frontmatter !== undefined ? (({ frontmatter, ...others }) => others)(slice) : slice)));
    });

    it('is none for a start that holds no more than a first screen', async () => {
      expect(await renderFirstScreen(`# Short\n\ntext\n`, '')).toBeNull();
    });
  });

  describe('opening a document before the page has a worker', () => {
    it.each([
      ['a long text: its preview alone', `---\ntitle: x\n---\n# Title\n\n${body}`, 1, false],
      ['a short text: all its slices', `# Short\n\n${filler('Short', 7000)}\n\n| a |\n|---|\n| b |\n`, 2, true],
      ['an empty text: its one empty slice', '', 1, true],
    ])('%s', async (_name, text, least, whole) => {
      const all = await collect(text);
      const opening = await renderOpening(text);
      expect(opening.length).toBeGreaterThanOrEqual(least);
      expect(opening).toEqual(all.slice(0, opening.length));
      expect(isWholeDocument(opening)).toBe(whole);
      if (whole) expect(opening).toHaveLength(all.length);
    });
  });
});
