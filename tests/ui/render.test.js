import { describe, expect, it } from 'vitest';
import { escapeHtml } from '../../ui/reader/render/highlight.js';
import { findFrontMatter } from '../../ui/reader/render/front_matter.js';
import { rewriteImageSources } from '../../ui/reader/render/images.js';
import { renderFragment, renderMarkdown } from './support/render_whole.js';
import { BREAK_EVERY, LONG_RUN } from '../../ui/reader/render/long_runs.js';
import { sanitizeDiagram } from '../../ui/reader/render/sanitize.js';

const resolveImage = (source) => `resolved:${source}`;

function markupOf(fragment) {
  const box = document.createElement('div');
  box.append(fragment);
  return box.innerHTML.trim();
}

async function render(text, options = {}) {
  const chunk = await renderFragment(text, { resolveImage, ...options });
  return { ...chunk, html: markupOf(chunk.fragment) };
}

describe('renderFragment: Markdown in, sanitised HTML out', () => {
  it.each([
    [
      'footnotes with back references',
      'Text[^a] again[^a]\n\n[^a]: Note',
      '<p>Text<sup class="footnote-ref"><a href="#fn1" id="user-content-fnref1">[1]</a></sup> again<sup class="footnote-ref"><a href="#fn1" id="user-content-fnref1:1">[1:1]</a></sup></p>\n' +
        '<hr class="footnotes-sep">\n<section class="footnotes">\n<ol class="footnotes-list">\n' +
        '<li class="footnote-item" id="user-content-fn1"><p>Note <a href="#fnref1" class="footnote-backref">↩︎</a> <a href="#fnref1:1" class="footnote-backref">↩︎</a></p>\n</li>\n</ol>\n</section>',
    ],
    [
      'task lists: disabled boxes, checked for x and X, no labels',
      '- [x] done\n- [X] also\n- [ ] todo\n- [y] not a task',
      '<ul class="contains-task-list">\n' +
        '<li class="task-list-item"><input class="task-list-item-checkbox" checked="" disabled="" type="checkbox"> done</li>\n' +
        '<li class="task-list-item"><input class="task-list-item-checkbox" checked="" disabled="" type="checkbox"> also</li>\n' +
        '<li class="task-list-item"><input class="task-list-item-checkbox" disabled="" type="checkbox"> todo</li>\n' +
        '<li>[y] not a task</li>\n</ul>',
    ],
    [
      'heading ids: numbered repeats, numbered forms remembered, no tabindex',
      '# Intro\n## Intro\n### Intro 1\n#### `code` and *em*',
      '<h1 id="user-content-intro">Intro</h1>\n<h2 id="user-content-intro-1">Intro</h2>\n<h3 id="user-content-intro-1-1">Intro 1</h3>\n' +
        '<h4 id="user-content-code-and-em"><code>code</code> and <em>em</em></h4>',
    ],
    [
      'heading ids: punctuation only gives "" then "-1"',
      '# !!!\n# ???',
      '<h1 id="user-content-">!!!</h1>\n<h1 id="user-content--1">???</h1>',
    ],
    [
      'heading ids and names carry a prefix, so those named after document properties keep them',
      '# Links\n# Title\n<a name="cookie"></a><a id="user-content-x" name="domain"></a>',
      '<h1 id="user-content-links">Links</h1>\n<h1 id="user-content-title">Title</h1>\n' +
        '<p><a name="user-content-cookie"></a><a id="user-content-x" name="user-content-domain"></a></p>',
    ],
    [
      'heading ids use the typographer\'s text',
      '# "Quoted" -- (c)',
      '<h1 id="user-content-quoted--">“Quoted” – ©</h1>',
    ],
    [
      'a known language is highlighted, its class keeps the word as written',
      '```js\nlet a = "<b>";\n```\n\n```Python extra words\nx = 1\n```',
      '<pre><code class="hljs language-js"><span class="hljs-keyword">let</span> a = <span class="hljs-string">"&lt;b&gt;"</span>;\n</code></pre>\n' +
        '<pre><code class="hljs language-Python">x = <span class="hljs-number">1</span>\n</code></pre>',
    ],
    [
      'attributes after the language: the part before a "," or "{" is highlighted, the class keeps the word',
      '```rust,ignore\nfn x() {}\n```\n\n```python{linenos=true}\npass\n```\n\n```js title="x.js"\nlet a;\n```',
      '<pre><code class="hljs language-rust,ignore"><span class="hljs-keyword">fn</span> <span class="hljs-title function_">x</span>() {}\n</code></pre>\n' +
        '<pre><code class="hljs language-python{linenos=true}"><span class="hljs-keyword">pass</span>\n</code></pre>\n' +
        '<pre><code class="hljs language-js"><span class="hljs-keyword">let</span> a;\n</code></pre>',
    ],
    [
      'an unknown language or none is escaped, with class hljs alone',
      '```nosuchlang\n<i>&</i>\n```\n\n```\nplain\n```',
      '<pre><code class="hljs">&lt;i&gt;&amp;&lt;/i&gt;\n</code></pre>\n<pre><code class="hljs">plain\n</code></pre>',
    ],
    [
      'an indented code block keeps the plain output',
      '    let a = 1;',
      '<pre><code>let a = 1;\n</code></pre>',
    ],
    [
      'mermaid info strings: case and spaces do not matter, more words make ordinary code',
      '```  Mermaid \ngraph TD; A-->B\n```\n\n```mermaid title\ngraph\n```',
      '<pre class="mermaid">graph TD; A--&gt;B\n</pre>\n<pre><code class="hljs">graph\n</code></pre>',
    ],
    [
      'Markdown links to disallowed schemes stay text',
      '[a](javascript:alert(1)) [b](vbscript:x) [c](file:///etc/passwd) [d](data:text/html,x)',
      '<p>[a](javascript:alert(1)) [b](vbscript:x) [c](file:///etc/passwd) [d](data:text/html,x)</p>',
    ],
    [
      'linkify and tables',
      'see https://example.org\n\n| a |\n|---|\n| ~~b~~ |',
      '<p>see <a href="https://example.org">https://example.org</a></p>\n' +
        '<table>\n<thead>\n<tr>\n<th class="nowrap">a</th>\n</tr>\n</thead>\n<tbody>\n<tr>\n<td class="nowrap"><s>b</s></td>\n</tr>\n</tbody>\n</table>',
    ],
    [
      'table columns of short cells do not wrap, a column with a long cell does',
      `| Option | Description |\n|:--|--:|\n| \`header-filename\` | short |\n| \`-p\`, \`--plain\` | ${'long '.repeat(7)}|`,
      '<table>\n<thead>\n<tr>\n<th style="text-align:left" class="nowrap">Option</th>\n<th style="text-align:right">Description</th>\n</tr>\n</thead>\n<tbody>\n' +
        '<tr>\n<td style="text-align:left" class="nowrap"><code>header-filename</code></td>\n<td style="text-align:right">short</td>\n</tr>\n' +
        `<tr>\n<td style="text-align:left" class="nowrap"><code>-p</code>, <code>--plain</code></td>\n<td style="text-align:right">${'long '.repeat(6)}long</td>\n</tr>\n</tbody>\n</table>`,
    ],
    [
      'emoji shortcodes from GitHub\'s list; literal in code, when unknown, and no emoticons',
      ':tada: :+1: :warning:x `:tada:` :no_such_emoji: :) :-(\n\n    :tada:',
      '<p>🎉 👍 ⚠️x <code>:tada:</code> :no_such_emoji: :) :-(</p>\n<pre><code>:tada:\n</code></pre>',
    ],
  ])('%s', async (_name, text, expected) => {
    const { html } = await render(text);
    expect(html).toBe(expected);
  });

  it.each([
    ['scripts', '<script>alert(1)</script><p>ok</p>', '<p>ok</p>'],
    ['event handlers', '<p onclick="x()" onmouseover="y()">ok</p>', '<p>ok</p>'],
    [
      'forbidden tags',
      '<form action="/x"><input name="q"></form><iframe src="x"></iframe><object data="x"></object>' +
        '<embed src="x"><base href="http://evil/"><meta http-equiv="refresh" content="0"><map name="m"><area href="x"></map>',
      '<input name="user-content-q">',
    ],
    [
      'disallowed schemes in raw links',
      '<a href="javascript:alert(1)">1</a><a href=" JaVaScript:alert(1)">2</a><a href="vbscript:x">3</a>' +
        '<a href="data:text/html;base64,PHNjcmlwdD4=">4</a><a href="foo:bar">5</a>',
      '<p><a>1</a><a>2</a><a>3</a><a>4</a><a>5</a></p>',
    ],
    [
      'allowed schemes and references without a scheme',
      '<a href="HTTPS://x">1</a><a href="mailto:a@b">2</a><a href="tel:1">3</a><a href="ftps://x">4</a>' +
        '<a href="file:///a.md">5</a><a href="asset://localhost/a">6</a><a href="notes/a.md#x:y">7</a>' +
        '<a href="#fn1">8</a><a href="./c:d.md">9</a><a href="no-scheme">10</a>',
      '<p><a href="HTTPS://x">1</a><a href="mailto:a@b">2</a><a href="tel:1">3</a><a href="ftps://x">4</a>' +
        '<a href="file:///a.md">5</a><a href="asset://localhost/a">6</a><a href="notes/a.md#x:y">7</a>' +
        '<a href="#fn1">8</a><a href="./c:d.md">9</a><a href="no-scheme">10</a></p>',
    ],
    [
      'SVG and MathML survive without their handlers',
      '<svg onload="x()"><circle r="1"></circle></svg><math><mi>x</mi></math>',
      '<p><svg><circle r="1"></circle></svg><math><mi>x</mi></math></p>',
    ],
  ])('raw HTML: %s', async (_name, text, expected) => {
    const { html } = await render(text);
    expect(html).toBe(expected);
  });

  it('reports diagrams and builds fragments that are document fragments', async () => {
    const withDiagram = await renderFragment('```mermaid\ngraph\n```', { resolveImage });
    const without = await renderFragment('text', { resolveImage });
    expect([withDiagram.hasMermaid, without.hasMermaid]).toEqual([true, false]);
    expect(withDiagram.fragment.nodeType).toBe(Node.DOCUMENT_FRAGMENT_NODE);
  });
});

describe('bare links', () => {
  it.each([
    ['file names stay text', 'See README.md, index.md and notes.md.', '<p>See README.md, index.md and notes.md.</p>'],
    ['hosts without www. stay text', 'example.com and github.com/BurntSushi/ripgrep', '<p>example.com and github.com/BurntSushi/ripgrep</p>'],
    ['protocol-relative hosts stay text', 'use //example.com/x', '<p>use //example.com/x</p>'],
    [
      'URLs with a scheme link, trailing punctuation outside',
      'Visit https://example.org/x_(y). ftp://ftp.example.org http://localhost:8080/a',
      '<p>Visit <a href="https://example.org/x_(y)">https://example.org/x_(y)</a>. <a href="ftp://ftp.example.org">ftp://ftp.example.org</a> <a href="http://localhost:8080/a">http://localhost:8080/a</a></p>',
    ],
    [
      'www. hosts link over http, in any case and in brackets',
      'www.example.com/path?a=1. (WWW.Example.com)',
      '<p><a href="http://www.example.com/path?a=1">www.example.com/path?a=1</a>. (<a href="http://WWW.Example.com">WWW.Example.com</a>)</p>',
    ],
    ['www. inside a word or host is no link', 'foo.www.example.com x-www.b.com wwwexample.com www.', '<p>foo.www.example.com x-www.b.com wwwexample.com www.</p>'],
    [
      'e-mail addresses link, with or without mailto:',
      'me@example.com mailto:foo@bar.baz',
      '<p><a href="mailto:me@example.com">me@example.com</a> <a href="mailto:foo@bar.baz">mailto:foo@bar.baz</a></p>',
    ],
    ['code spans stay text', '`www.x.com` `https://a.b`', '<p><code>www.x.com</code> <code>https://a.b</code></p>'],
  ])('%s', async (_name, text, html) => {
    expect((await render(text)).html).toBe(html);
  });
});

describe('math', () => {
  it('renders inline and display math with KaTeX, MathML included', async () => {
    const { html } = await render('Inline $x^2$.\n\n$$\n\\frac{a}{b}\n$$');
    const box = document.createElement('div');
    box.innerHTML = html;
    expect(box.querySelector('p > .katex > .katex-mathml > math')).not.toBeNull();
    expect(box.querySelector('p.katex-block .katex-display math[display="block"] mfrac')).not.toBeNull();
  });

  it('shows KaTeX\'s error rendering for TeX it cannot parse and renders the rest', async () => {
    const { html } = await render('Broken $\\frac{$ here.\n\n# Next part');
    const box = document.createElement('div');
    box.innerHTML = html;
    expect(box.querySelector('.katex-error')).not.toBeNull();
    expect(box.querySelector('h1#user-content-next-part')).not.toBeNull();
  });
});

describe('front matter', () => {
  it.each([
    ['three dashes', '---\ntitle: x\n---\nBody', { value: 'title: x', end: 17 }],
    ['not closed by four dashes', '---\na\n----\nb\n---\nc', { value: 'a\n----\nb', end: 17 }],
    ['four dashes closed only by four', '----\na\n---\n----\n', { value: 'a\n---', end: 16 }],
    ['closed by three dots', '---\na\n...\nb', { value: 'a', end: 10 }],
    ['empty', '---\n---\nBody', { value: '', end: 8 }],
    ['closing line at the end of the text', '---\na\n---', { value: 'a', end: 9 }],
    ['trailing spaces and tabs on fence lines', '--- \t\na\n---  \nb', { value: 'a', end: 14 }],
    ['CRLF line breaks', '---\r\na: 1\r\n\r\n---\r\nBody', { value: 'a: 1\r\n', end: 18 }],
    ['unclosed', '---\na: 1\n\nBody', null],
    ['opening line without a line break', '---', null],
    ['indented opening line', ' ---\na\n---\n', null],
    ['two dashes', '--\na\n--\n', null],
    ['closing line with other text', '---\na\n--- b\n', null],
    ['dashes not at the start', 'x\n---\na\n---\n', null],
  ])('%s', (_name, text, expected) => {
    expect(findFrontMatter(text)).toEqual(expected);
  });

  const table = (...rows) =>
    `<table class="frontmatter">\n<tbody>\n${rows.map(([key, cell]) => `<tr>\n<th scope="row">${key}</th>\n<td>${cell}</td>\n</tr>\n`).join('')}</tbody>\n</table>\n`;

  it.each([
    ['a mapping becomes a table before the body', '---\ntitle: x\n---\n# Start', {}, 'title: x', table(['title', 'x']) + '<h1 id="user-content-start">Start</h1>'],
    [
      'scalars as parsed except numbers and booleans as written, nested values as their YAML text',
      '---\ntitle: "A <b>"\nversion: 1.10\ndraft: false\nnone:\ntags: [a, b]\nauthor:\n  name: Ann  # who\n  site:\n    - x\n---\nBody',
      {},
      'title: "A <b>"\nversion: 1.10\ndraft: false\nnone:\ntags: [a, b]\nauthor:\n  name: Ann  # who\n  site:\n    - x',
      table(['title', 'A &lt;b&gt;'], ['version', '1.10'], ['draft', 'false'], ['none', ''], ['tags', '<code>[a, b]</code>'],
        ['author', '<code>name: Ann  # who\nsite:\n  - x</code>']) + '<p>Body</p>',
    ],
    ['repeated keys are kept', '---\na: 1\na: 2\n---\n', {}, 'a: 1\na: 2', table(['a', '1'], ['a', '2']).trim()],
    ['empty front matter is stripped with an empty value', '---\n---\nBody', {}, '', '<p>Body</p>'],
    ['only comments: stripped, no table', '---\n# draft\n---\nBody', {}, '# draft', '<p>Body</p>'],
    [
      'a rule pair around prose is Markdown, not front matter',
      '---\nSee [the guide](g.md).\n\n## Install\n\nRun: it\n---\nEnd',
      {},
      null,
      '<hr>\n<p>See <a href="g.md">the guide</a>.</p>\n<h2 id="user-content-install">Install</h2>\n<h2 id="user-content-run-it">Run: it</h2>\n<p>End</p>',
    ],
    ['a YAML list is not front matter', '---\n- a\n- b\n---\n', {}, null, '<hr>\n<ul>\n<li>a</li>\n<li>b</li>\n</ul>\n<hr>'],
    ['a lone scalar is not front matter', '---\nJust words\n---\n', {}, null, '<hr>\n<h2 id="user-content-just-words">Just words</h2>'],
    ['unclosed: the dashes render as Markdown', '---\nBody', {}, null, '<hr>\n<p>Body</p>'],
    ['only at the very start', '\n---\na\n---\n', {}, null, '<hr>\n<h2 id="user-content-a">a</h2>'],
  ])('renderFragment: %s', async (_name, text, options, frontmatter, expected) => {
    const result = await render(text, options);
    expect([result.frontmatter, result.html]).toEqual([frontmatter, expected]);
  });
});

describe('rewriteImageSources', () => {
  it.each([
    ['//cdn.example/x.png', 'https://cdn.example/x.png'],
    ['pic.png?v=2#x', 'resolved:pic.png'],
    ['pic.png#x?y', 'resolved:pic.png'],
    ['my%20pic.png', 'resolved:my%20pic.png'],
    ['../img/a.png', 'resolved:../img/a.png'],
    ['/abs/a.png', 'resolved:/abs/a.png'],
    ['HTTP://x/a.png', 'HTTP://x/a.png'],
    ['https://x/a.png', 'https://x/a.png'],
    ['Data:image/png;base64,AA==', 'Data:image/png;base64,AA=='],
    ['blob:abc', 'blob:abc'],
    ['asset://localhost/%2Fa.png', 'asset://localhost/%2Fa.png'],
    ['', ''],
  ])('%j becomes %j', (source, expected) => {
    const box = document.createElement('div');
    const img = document.createElement('img');
    img.setAttribute('src', source);
    box.append(img);
    rewriteImageSources(box, resolveImage);
    expect(img.getAttribute('src')).toBe(expected);
  });

  it('runs after sanitising, so it sees sources from Markdown and raw HTML', async () => {
    const { html } = await render('![a](pic.png) <img src="b.png" srcset="c.png 2x">');
    expect(html).toBe('<p><img src="resolved:pic.png" alt="a"> <img src="resolved:b.png" srcset="c.png 2x"></p>');
  });
});

describe('sanitizeDiagram', () => {
  it('keeps the SVG and its style sheet, drops scripts and handlers', () => {
    const svg =
      '<svg xmlns="http://www.w3.org/2000/svg"><style>.node{fill:red}</style>' +
      '<script>alert(1)</script><g onclick="x()"><filter id="f"><feGaussianBlur stdDeviation="1"></feGaussianBlur></filter>' +
      '<text>A</text></g></svg>';
    expect(sanitizeDiagram(svg)).toBe(
      '<svg xmlns="http://www.w3.org/2000/svg"><style>.node{fill:red}</style>' +
        '<g><filter id="f"><feGaussianBlur stdDeviation="1"></feGaussianBlur></filter><text>A</text></g></svg>',
    );
  });
});

describe('escapeHtml', () => {
  it('escapes &, <, > and double quotes, ampersands first, and leaves single quotes', () => {
    expect(escapeHtml(`&lt; <a href="x">'</a>`)).toBe('&amp;lt; &lt;a href=&quot;x&quot;&gt;\'&lt;/a&gt;');
  });
});

describe('renderMarkdown', () => {
  it('gives a fresh slugger to every call without one', async () => {
    const first = await renderMarkdown('# Same');
    const second = await renderMarkdown('# Same');
    expect([first.html, second.html]).toEqual(['<h1 id="same">Same</h1>\n', '<h1 id="same">Same</h1>\n']);
  });
});

describe('alerts', () => {
  /** Each alert as kind, title text, icon present, and the text of what follows the title. */
  async function alertsIn(text) {
    const { fragment } = await renderFragment(text, { resolveImage });
    return [...fragment.querySelectorAll('.markdown-alert')].map((alert) => ({
      kinds: alert.className,
      title: alert.querySelector(':scope > p.markdown-alert-title')?.textContent,
      icon: alert.querySelector('.markdown-alert-title > svg > path') !== null,
      body: [...alert.children].slice(1).map((child) => `${child.tagName}:${child.textContent.trim()}`),
    }));
  }

  it.each(['NOTE', 'TIP', 'IMPORTANT', 'WARNING', 'CAUTION', 'note'])('[!%s] is a titled callout with an icon', async (marker) => {
    const kind = marker.toLowerCase();
    expect(await alertsIn(`> [!${marker}]\n> Read *this*.`)).toEqual([{
      kinds: `markdown-alert markdown-alert-${kind}`,
      title: kind[0].toUpperCase() + kind.slice(1),
      icon: true,
      body: ['P:Read this.'],
    }]);
  });

  it.each([
    ['another bracketed word', '> [!DANGER]\n> text'],
    ['a link reference', '> [note] text'],
    ['a task-like bracket', '> [x] done'],
    ['the marker later in the quote', '> First line\n> [!NOTE]'],
  ])('a blockquote that starts with %s stays a blockquote', async (_name, text) => {
    const { html } = await render(text);
    expect(html.startsWith('<blockquote>')).toBe(true);
    expect(html).not.toContain('markdown-alert');
  });

  it('keeps a quote nested in an alert inside it, and the text after the alert outside', async () => {
    const { html } = await render('> [!WARNING]\n> Before.\n>\n> > Quoted.\n>\n> After.\n\nOutside.');
    const box = document.createElement('div');
    box.innerHTML = html;
    expect([...box.children].map((child) => child.tagName)).toEqual(['DIV', 'P']);
    expect([...box.firstElementChild.children].map((child) => child.tagName)).toEqual(['P', 'P', 'BLOCKQUOTE', 'P']);
    expect(box.querySelector('.markdown-alert > blockquote').textContent.trim()).toBe('Quoted.');
  });

  it('escapes a custom title written after the marker', async () => {
    expect(await alertsIn('> [!TIP] Use <b>x</b> & y\n> text')).toEqual([
      { kinds: 'markdown-alert markdown-alert-tip', title: 'Use <b>x</b> & y', icon: true, body: ['P:text'] },
    ]);
  });
});

describe('broken images', () => {
  it('show their alt text (and title) once they fail, vanish without one, and stay in their link', async () => {
    const { fragment } = await renderFragment(
      '[![build passing](ci.svg "CI")](https://ci) ![](gone.png) ![crates.io](c.svg)',
      { resolveImage },
    );
    const [badge, decorative] = fragment.querySelectorAll('img');
    badge.dispatchEvent(new Event('error'));
    decorative.dispatchEvent(new Event('error'));
    expect(markupOf(fragment)).toBe(
      '<p><a href="https://ci"><span class="broken-image" title="CI">build passing</span></a>  <img src="resolved:c.svg" alt="crates.io"></p>',
    );
  });

  it('an image left without a source shows its alt text at once', async () => {
    const { html } = await render('<img alt="logo" src="javascript:x()">');
    expect(html).toBe('<span class="broken-image">logo</span>');
  });
});

describe('long runs', () => {
  const run = (length, char = '<') => char.repeat(length);
  /** The text of each long-run span and of the block that holds it, after sanitising. */
  async function longRunsIn(text) {
    const { fragment } = await renderFragment(text, { resolveImage });
    return [...fragment.querySelectorAll('.long-run')].map((span) => [span.parentElement.tagName, span.textContent.length]);
  }

  it.each([
    ['a run of 1,024 characters without a space', `Before ${run(LONG_RUN)} after.`, [['P', 'Before  after.'.length + LONG_RUN]]],
    ['one character shorter', `Before ${run(LONG_RUN - 1)} after.`, []],
    ['the same characters with spaces among them', `${'<<<< '.repeat(400)}`, []],
    ['in a heading, a tight list item and a table cell',
      `# ${run(LONG_RUN, 'x')}\n\n- ${run(LONG_RUN, '[')}\n\n| a |\n|---|\n| ${run(LONG_RUN, 'y')} |`,
      [['H1', LONG_RUN], ['LI', LONG_RUN], ['TD', LONG_RUN]]],
  ])('%s', async (_, text, expected) => {
    expect(await longRunsIn(text)).toEqual(expected);
  });

  /** The rendered text, where in it each <wbr> stands, and how many stand inside code. */
  async function breaksIn(text) {
    const { fragment } = await renderFragment(text, { resolveImage });
    const breaks = [];
    let length = 0;
    const walker = document.createTreeWalker(fragment, NodeFilter.SHOW_ELEMENT | NodeFilter.SHOW_TEXT);
    while (walker.nextNode()) {
      const node = walker.currentNode;
      if (node.nodeType === Node.TEXT_NODE) length += node.data.length;
      else if (node.nodeName === 'WBR') breaks.push(length);
    }
    return { text: fragment.textContent.trim(), breaks, inCode: fragment.querySelectorAll('code wbr').length };
  }
  /** A break every BREAK_EVERY characters of a run from `start` to `end`. */
  const every = (start, end) => Array.from({ length: Math.ceil((end - start) / BREAK_EVERY) - 1 }, (_, i) => start + (i + 1) * BREAK_EVERY);

  it.each([
    ['emphasis and text in turn ("*a" repeated)', '*a'.repeat(1100), 'a'.repeat(1100), every(0, 1100)],
    ['a link and strong text run on into each other', `[${run(600, 'a')}](u)**${run(600, 'b')}**`,
      `${run(600, 'a')}${run(600, 'b')}`, every(0, 1200)],
    ['a run ends at a space and at a line break, and the next ones are counted anew',
      `Before ${run(LONG_RUN, 'x')} ${run(600, 'y')}
${run(600, 'z')}`,
      `Before ${run(LONG_RUN, 'x')} ${run(600, 'y')}
${run(600, 'z')}`, every(7, 7 + LONG_RUN)],
    ['a code span counts but is never broken inside: the breaks go before and after it',
      `${run(1000, 'a')}\`${run(50, 'c')}\`${run(100, 'b')}`, `${run(1000, 'a')}${run(50, 'c')}${run(100, 'b')}`,
      [...every(0, 1000), 1000, 1050, ...every(1050, 1150)]],
    ['text in scripts written without spaces, which breaks between letters anyway, untouched',
      `**${run(600, '汉字')}**${run(600, 'ภาษาไทย')}`, `${run(600, '汉字')}${run(600, 'ภาษาไทย')}`, []],
    ['one character short across markup, untouched', `**${run(500, 'b')}**[${run(300, 'c')}](u)${run(LONG_RUN - 801, 'd')}`,
      `${run(500, 'b')}${run(300, 'c')}${run(LONG_RUN - 801, 'd')}`, []],
  ])('long runs get a break every few characters: %s', async (_, text, shown, breaks) => {
    expect(await breaksIn(text)).toEqual({ text: shown, breaks, inCode: 0 });
  });

  it('never breaks inside a character of several code units', async () => {
    for (const character of ['😀', 'e\u0301', '🇫🇷', '👩‍👩‍👧']) {
      const { text, breaks } = await breaksIn(`x${character.repeat(LONG_RUN)}`);
      const boundaries = new Set([...new Intl.Segmenter().segment(text)].map(({ index }) => index));
      expect(breaks.length).toBeGreaterThan(LONG_RUN / BREAK_EVERY);
      expect(breaks.filter((offset) => !boundaries.has(offset))).toEqual([]);
    }
  });

  it('keeps the text and what it stands for as they were', async () => {
    const text = `Escaped ${'&lt;'.repeat(300)}${run(LONG_RUN)} and *emphasis*.`;
    const { fragment } = await renderFragment(text, { resolveImage });
    expect(fragment.firstElementChild.textContent).toBe(`Escaped ${run(300 + LONG_RUN)} and emphasis.`);
    expect(fragment.querySelector('em').textContent).toBe('emphasis');
    const across = await breaksIn(`*${'&amp;'.repeat(600)}*${'<'.repeat(600)}`);
    expect(across.text).toBe(`${'&'.repeat(600)}${'<'.repeat(600)}`);
    expect(across.breaks).toEqual(every(0, 1200));
  });
});

describe('large tables', () => {
  const table = (columns, rows, cell = (row, column) => `c${row}.${column}`) => [
    `| ${Array.from({ length: columns }, (_, column) => `h${column}`).join(' | ')} |`,
    `|${'---|'.repeat(columns)}`,
    ...Array.from({ length: rows }, (_, row) => `| ${Array.from({ length: columns }, (_, column) => cell(row, column)).join(' | ')} |`),
  ].join('\n');
  const tableOf = async (text) => {
    const box = document.createElement('div');
    box.append((await renderFragment(text, { resolveImage })).fragment);
    return box.querySelector('table');
  };
  const rowsOf = (group) => [...group.rows].map((row) => [...row.cells].map((cell) => cell.textContent));

  it.each([
    ['2,000 cells', 10, 200, 1],
    ['2,010 cells in 10 columns: parts of 24 rows', 10, 201, 9],
    ['100 columns: parts of 2 rows', 100, 45, 23],
    ['3 columns: parts of 82 rows', 3, 1000, 13],
  ])('cuts the body of a table of more than 2,000 cells into row groups: %s', async (_, columns, rows, groups) => {
    const parted = await tableOf(table(columns, rows));
    const bodies = [...parted.tBodies];
    expect(bodies).toHaveLength(groups);
    expect(bodies.slice(1).every((body) => body.className === 'table-part')).toBe(true);
    expect(bodies[0].className).toBe('');
    // Every part but the last holds the same even number of rows.
    const sizes = bodies.map((body) => body.rows.length);
    expect(new Set(sizes.slice(0, -1)).size).toBeLessThanOrEqual(1);
    if (groups > 1) expect(sizes[0] % 2).toBe(0);
    expect(bodies.flatMap(rowsOf)).toEqual(rowsOf(parted).slice(1));
    expect(rowsOf(parted)).toHaveLength(rows + 1);
  });

  it('marks in each column that does not wrap its body cell with the most text, and none in one that wraps', async () => {
    const prose = 'words that go on and on past thirty characters';
    const parted = await tableOf(table(3, 1000, (row, column) => {
      if (column === 2) return row === 10 ? prose : 'short';
      return row === 700 && column === 1 ? 'the longest' : `c${row}`;
    }));
    const widest = [...parted.querySelectorAll('.widest')].map((cell) => [cell.cellIndex, cell.textContent]);
    expect(widest).toEqual([[0, 'c100'], [1, 'the longest']]);
    expect(parted.querySelector('td.widest:not(.nowrap)')).toBeNull();
  });

  it('leaves the text around a large table and the tables after it as they were', async () => {
    const small = '| a |\n|---|\n| b |';
    const text = `before\n\n${table(10, 300)}\n\nbetween\n\n${small}\n\n${table(10, 300)}\n\nafter`;
    const box = document.createElement('div');
    box.append((await renderFragment(text, { resolveImage })).fragment);
    expect([...box.children].map((child) => child.tagName)).toEqual(['P', 'TABLE', 'P', 'TABLE', 'TABLE', 'P']);
    expect([...box.querySelectorAll('table')].map((each) => each.tBodies.length)).toEqual([13, 1, 13]);
    expect(rowsOf(box.querySelectorAll('table')[2])).toEqual(rowsOf(box.querySelector('table')));
  });
});

describe('very long paragraphs', () => {
  const paragraphOf = async (text) => {
    const box = document.createElement('div');
    box.append((await renderFragment(text, { resolveImage })).fragment);
    return box.querySelector('p');
  };
  /** Each character with the elements around it inside the paragraph, parts left out. */
  const styledCharacters = (paragraph) => {
    const out = [];
    const walker = document.createTreeWalker(paragraph, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      const tags = [];
      for (let at = node.parentElement; at !== paragraph; at = at.parentElement) {
        const inPart = at.classList.contains('text-part') || at.parentElement.classList.contains('text-part');
        if (!inPart) tags.unshift(at.tagName);
      }
      for (const character of node.data) out.push(`${tags.join('>')}:${character}`);
    }
    return out;
  };
  const UNIT = '**b** *a* [c](#x) `d` <kbd>k</kbd>';

  it('cuts a paragraph of tens of thousands of inline elements into parts, each character in the markup it had', async () => {
    const one = styledCharacters(await paragraphOf(UNIT));
    const paragraph = await paragraphOf(Array(3000).fill(UNIT).join(' '));
    const parts = [...paragraph.children].filter((child) => child.className === 'text-part');
    expect(parts.length).toBeGreaterThan(10);
    // A part holds its content in one inner span; what comes before the first part is as it was.
    expect(parts.every((part) => part.childNodes.length === 1 && part.firstChild.tagName === 'SPAN')).toBe(true);
    expect(paragraph.firstChild.nodeName).toBe('STRONG');
    const expected = Array.from({ length: 3000 }, (_, i) => (i === 0 ? one : [':\u0020', ...one])).flat();
    expect(styledCharacters(paragraph)).toEqual(expected);
  });

  it('closes raw HTML left open before a cut and opens it again after', async () => {
    const paragraph = await paragraphOf(`x <b>${'bold\n'.repeat(8000)}`);
    expect(paragraph.querySelectorAll('.text-part').length).toBeGreaterThan(5);
    const letters = styledCharacters(paragraph).filter((character) => character.endsWith(':o'));
    expect(letters).toHaveLength(8000);
    expect(letters.every((character) => character === 'B:o')).toBe(true);
  });

  it.each([
    ['30,000 characters', 'word '.repeat(6000)],
    ['8,000 inline tokens', '*a* '.repeat(2000)],
  ])('leaves a paragraph of %s whole', async (_, text) => {
    expect((await paragraphOf(text)).querySelector('.text-part')).toBeNull();
  });
});
