// Documents rendered by the real reader page in WebKit: math with KaTeX's
// fonts, diagrams under the page policy, local images through the asset
// scheme, lazy chunks, large documents in pieces, text without spaces, and
// the empty states.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { clipboardText } from './harness/desktop.js';
import { launch, waitFor } from './harness/index.js';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

function open(name, files) {
  return launch({ files, args: (d) => [join(d.docs, name)] });
}

function waitInPage(probe, what, timeout = 20_000) {
  return waitFor(() => program.execute(probe), { what, timeout });
}

/** Records the page's policy violations from now on, into window.__violations. */
function recordViolations() {
  return program.execute(() => {
    window.__violations = [];
    document.addEventListener('securitypolicyviolation', (event) =>
      window.__violations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
}

/** Whether the page loaded its lazy math code (the parse worker leaves a mark that the page mirrors). */
function mathLoaded() {
  return program.execute(() => performance.getEntriesByName('varnu:math-loaded').length > 0);
}

/** The program's web processes: one for its reader window, one more while it draws diagrams. */
async function webProcesses() {
  const named = (pid) => {
    try {
      return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('WebKitWebProcess');
    } catch {
      return false;
    }
  };
  return (await program.processes()).filter(named);
}

/** The highlight.js languages the page fetched, from the marks it leaves. */
function fetchedLanguages() {
  return program.execute(() => performance.getEntriesByType('mark')
    .map((mark) => mark.name)
    .filter((name) => name.startsWith('varnu:language-loaded:'))
    .map((name) => name.slice('varnu:language-loaded:'.length)));
}

const FORMULAS_AND_DIAGRAMS = `# Formulas and diagrams

Euler: $e^{i\\pi} + 1 = 0$, and broken TeX $\\frac{1}{$ stays in place.

$$
\\int_0^1 x^2\\,dx = \\tfrac{1}{3}
$$

\`\`\`mermaid
flowchart LR
  Start --> Stop
\`\`\`

\`\`\`mermaid
flowchart LR
  Start -->
\`\`\`
`;

function diagramBlocks() {
  return program.execute(() =>
    [...document.querySelectorAll('#content pre.mermaid')].map((block) => ({
      failed: block.classList.contains('failed'),
      labels: block.querySelector('.mermaid-drawing')?.shadowRoot.querySelector('svg')?.textContent.replace(/\s+/g, ' ').trim() ?? null,
      errors: [...block.querySelectorAll('.mermaid-error')].map((line) => line.textContent),
      source: block.dataset.source,
    })));
}

describe('math and diagrams', () => {
  it('typesets math in KaTeX fonts, draws diagrams under the page policy, and redraws a fixed one', async () => {
    program = await open('doc.md', { 'doc.md': '# Before\n' });
    await waitInPage(() => document.querySelector('#content h1')?.textContent === 'Before', 'the first text');
    const readerProcesses = await webProcesses();
    // Attached before either chunk loads: the reload below brings them in.
    await recordViolations();

    program.write('doc.md', FORMULAS_AND_DIAGRAMS);
    await waitInPage(() => document.querySelectorAll('#content pre.mermaid > .mermaid-drawing, #content pre.mermaid.failed').length === 2,
      'both diagrams drawn or failed');

    const math = await program.evaluate(async () => {
      await document.fonts.ready;
      const inline = document.querySelector('#content p > .katex');
      return {
        katexMainLoaded: [...document.fonts].some((face) => face.family === 'KaTeX_Main' && face.status === 'loaded'),
        checked: document.fonts.check('16px KaTeX_Main'),
        inlineFont: getComputedStyle(inline.querySelector('.katex-html')).fontFamily,
        mathml: inline.querySelector('.katex-mathml math msup') !== null,
        display: document.querySelectorAll('#content p.katex-block .katex-display').length,
        error: document.querySelector('#content .katex-error')?.textContent,
      };
    });
    expect(math.ok).toEqual({
      katexMainLoaded: true,
      checked: true,
      inlineFont: expect.stringMatching(/^"?KaTeX_Main/),
      mathml: true,
      display: 1,
      error: '\\frac{1}{',
    });

    expect(await diagramBlocks()).toEqual([
      { failed: false, labels: expect.stringMatching(/Start.*Stop/), errors: [], source: 'flowchart LR\n  Start --> Stop\n' },
      {
        failed: true,
        labels: null,
        errors: [expect.stringMatching(/^Diagram could not be drawn: \S/)],
        source: 'flowchart LR\n  Start -->\n',
      },
    ]);
    // Mermaid's scratch drawings (its error drawing too) stay in the diagram page.
    expect(await program.execute(() => document.querySelectorAll('body > [id^="dmermaid"], body > svg').length)).toBe(0);

    program.write('doc.md', FORMULAS_AND_DIAGRAMS.replace('Start -->\n', 'Start --> Again\n'));
    await waitInPage(() => document.querySelectorAll('#content pre.mermaid > .mermaid-drawing').length === 2, 'the fixed diagram');
    expect((await diagramBlocks())[1]).toEqual({
      failed: false, labels: expect.stringMatching(/Start.*Again/), errors: [], source: 'flowchart LR\n  Start --> Again\n',
    });

    expect(await program.execute(() => window.__violations)).toEqual([]);
    expect(await mathLoaded()).toBe(true);
    // The diagrams were drawn in a web process of their own.
    expect(await webProcesses()).toHaveLength(readerProcesses.length + 1);
  });

  it('draws for two windows at once, and goes on when one closes mid-drawing', async () => {
    const diagrams = Array.from({ length: 30 }, (_, i) => `## ${i}\n\n\`\`\`mermaid\nflowchart LR\n  A${i} --> B${i}\n\`\`\`\n`).join('\n');
    program = await open('a.md', { 'a.md': diagrams, 'b.md': diagrams });
    const someDrawn = () => waitInPage(() => document.querySelectorAll('#content .mermaid-drawing').length > 3, 'some drawings');
    await someDrawn();
    await program.secondStart([join(program.dirs.docs, 'b.md')]);
    await program.waitForHandles(2);
    await program.switchToFile(join(program.dirs.docs, 'b.md'));
    await someDrawn();
    await program.execute(() => window.__VARNU_HOST__.call('close', {}));
    const [left] = await program.waitForHandles(1);
    await program.switchTo(left);
    await waitInPage(() => document.querySelectorAll('#content .mermaid-drawing').length === 30, 'every drawing of the window left');
    expect(await program.execute(() => document.querySelectorAll('#content .mermaid-error').length)).toBe(0);
  });

  it('measures diagram text as the reader sets it, at the width of its body', async () => {
    program = await open('measured.md', {
      'measured.md': '# Measured\n\n```mermaid\nflowchart LR\n  a[i] --> b[Длинная подпись, набранная шрифтом текста]\n```\n\n'
        + '```mermaid\ngantt\n  dateFormat YYYY-MM-DD\n  section A\n  Write :a1, 2024-01-01, 10d\n```\n',
    });
    await waitInPage(() => document.querySelectorAll('#content pre.mermaid > .mermaid-drawing').length === 2, 'both diagrams');
    const drawn = await program.execute(() => {
      const [flowchart, gantt] = [...document.querySelectorAll('#content .mermaid-drawing')].map((host) => host.shadowRoot.querySelector('svg'));
      return {
        // A node is its label's width, measured in the diagram page, and a fixed padding: text measured in
        // another face than the page shows it in would leave the long label's padding off. Its
        // Cyrillic comes in a face of its own, which nothing had loaded before.
        paddings: [...flowchart.querySelectorAll('g.node')].map((node) =>
          Math.round(Number(node.querySelector('rect.label-container').getAttribute('width')) - node.querySelector('text').getBBox().width)),
        ganttWidth: Number(gantt.getAttribute('viewBox').split(' ')[2]),
        bodyWidth: document.body.clientWidth,
      };
    });
    expect(new Set(drawn.paddings).size, `paddings ${drawn.paddings}`).toBe(1);
    expect(drawn.ganttWidth).toBe(drawn.bodyWidth);
  });

  it('runs nothing that a diagram label carries', async () => {
    program = await open('doc.md', { 'doc.md': '# Before\n' });
    await waitInPage(() => document.querySelector('#content h1')?.textContent === 'Before', 'the first text');
    await recordViolations();
    program.write('doc.md', '```mermaid\nflowchart LR\n'
      + '  A["<img src=x onerror=parent.__ran=1>"] --> B["<a href=\'javascript:parent.__ran=1\'>link</a>"]\n'
      + '  click A href "javascript:parent.__ran=1"\n```\n');
    await waitInPage(() => document.querySelector('#content pre.mermaid > .mermaid-drawing') !== null, 'the diagram');
    const drawing = await program.execute(() => {
      const svg = document.querySelector('#content .mermaid-drawing').shadowRoot.querySelector('svg');
      const attributes = [...svg.querySelectorAll('*')].flatMap((element) => [...element.attributes].map((a) => `${a.name}=${a.value}`));
      return {
        labels: [...svg.querySelectorAll('g.node text')].map((text) => text.textContent.trim()),
        images: svg.querySelectorAll('img, image').length,
        risky: attributes.filter((attribute) => /^on/i.test(attribute) || /javascript:/i.test(attribute)),
        ran: window.__ran ?? null,
      };
    });
    // The markup shows as text; the link leads nowhere.
    expect(drawing).toEqual({ labels: ['<img src="x">', '<a> link </a>'], images: 0, risky: [], ran: null });
    expect(await program.execute(() => window.__violations)).toEqual([]);
  });

  // The window's first document is rendered by the host, with all of this at
  // hand; a document opened later is the page's to render, loading what it needs.
  it.each([
    ['nothing for a document without math, diagrams or rarer languages',
      '# Plain\n\n| a | b |\n|---|---|\n| 1 | 2 |\n\nRun `echo $HOME`:\n\n'
        + '```js\nconst price = `$${5}`;\n```\n\n```sh\necho $PATH\n```\n\n- [x] done\n',
      'code.language-sh', { math: false, languages: [] }],
    ['the math for a formula', '# Math\n\nSquare: $x^2$\n', '.katex', { math: true, languages: [] }],
    ['the language of a fence the page does not bring', '# Rust\n\n```rust,ignore\nfn main() { let x = 1; }\n```\n',
      'code.language-rust\\,ignore .hljs-keyword', { math: false, languages: ['rust'] }],
  ])('loads %s when the page renders the document', async (_name, text, shownBy, loaded) => {
    program = await open('index.md', { 'index.md': '[The document](doc.md)\n', 'doc.md': text });
    await program.waitForShown();
    await program.execute(() => document.querySelector('#content a[href="doc.md"]').click());
    await waitFor(() => program.execute((selector) => document.querySelector(`#content ${selector}`) !== null, shownBy),
      { what: 'the document', timeout: 20_000 });
    // Two frames: the view has finished its after-swap work by then.
    await program.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    expect({ math: await mathLoaded(), languages: await fetchedLanguages() }).toEqual(loaded);
    // Nor does the program start drawing diagrams.
    expect(await webProcesses()).toHaveLength(1);
  });

  it('shows a rarer language highlighted in the first document, which the host rendered', async () => {
    program = await open('rust.md', { 'rust.md': '# Rust\n\n```rust,ignore\nfn main() { let x = 1; }\n```\n' });
    const keywords = await waitInPage(() => {
      const code = document.querySelector('#content code.language-rust\\,ignore');
      return code && [...code.querySelectorAll('.hljs-keyword')].map((token) => token.textContent);
    }, 'the highlighted fence');
    expect(keywords).toEqual(['fn', 'let']);
  });
});

describe('the first document of a window', () => {
  const everything = (filler) => `---\ntitle: Opening\n---\n# Opening\n\nText with $x^2$, \`code\`, :smile:, a note[^n], `
    + '[a reference][ref], ~~struck~~, www.example.org and [the copy](copy.md).\n\n> [!NOTE]\n> An alert.\n\n'
    + '| a | b |\n|---|--:|\n| 1 | 2 |\n\n```rust\nfn main() { println!("hi"); }\n```\n\n```python\nprint("hi")\n```\n\n'
    + `$$\n\\int_0^1 x\\,dx\n$$\n\n${filler}\n\n[ref]: https://example.org\n[^n]: The note.\n\nThe very end.\n`;
  const paragraphs = (count) => Array.from({ length: count }, (_, i) => `Paragraph ${i} ${'of words to read '.repeat(8)}`).join('\n\n');

  it.each([
    ['a short document', everything('')],
    ['a long document, whose first screen comes first', everything(paragraphs(400))],
  ])('opens with what the host rendered, as the page renders it itself: %s', async (_name, text) => {
    program = await open('doc.md', { 'doc.md': text, 'copy.md': text });
    await program.waitForShown();
    const settled = async () => {
      await waitInPage(() => document.body.textContent.includes('The very end.'), 'the whole document');
      await program.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      // Wrappers far down hold an estimate of their height, which the document before informs.
      return (await program.execute(() => document.getElementById('content').innerHTML))
        .replace(/--skipped-height: \d+px/g, '--skipped-height: (estimate)');
    };
    const opened = await settled();
    expect(await program.execute(() => performance.getEntriesByName('varnu:opening').length)).toBe(1);
    expect(opened).toContain('class="katex"');
    expect(opened).toContain('hljs-keyword');
    // The copy is the page's own render: its parse worker, with no help from the host.
    await program.execute(() => {
      window.openedFirst = document.querySelector('#content > *');
      document.querySelector('#content a[href="copy.md"]').click();
    });
    await waitInPage(() => !document.getElementById('content').contains(window.openedFirst), 'the copy');
    expect(await settled()).toBe(opened);
  });
});

describe('the host\'s opening', () => {
  const helpers = async () => (await program.processes())
    .filter((pid) => { try { return readFileSync(`/proc/${pid}/cmdline`, 'utf8').includes('varnu-opening'); } catch { return false; } });

  it.each([
    ['a document that does not exist', {}],
    ['a document too long for the host to open', { 'doc.md': `# Long\n\n${'A line of a long text.\n'.repeat(48_000)}` }],
  ])('leaves no helper running once it has none to render: %s', async (_name, files) => {
    program = await open('doc.md', files);
    await program.waitForShown();
    await waitFor(async () => (await helpers()).length === 0, { what: 'the helper to end', timeout: 5_000 });
  });
});

// 3×2 red pixels.
const PNG = Buffer.from(
  'iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAEElEQVR4nGM4IScHQQxwFgBBAAYZPEVBlgAAAABJRU5ErkJggg==',
  'base64',
);

describe('local images', () => {
  it('loads images beside the document through the asset scheme; a missing one does not hold the document', async () => {
    program = await open('notes/doc.md', {
      'notes/doc.md': '# Pictures\n\n![dot](dot.png)\n\n![spaced](my%20dot.png?v=2#x)\n\n![gone](missing.png)\n',
      'notes/dot.png': PNG,
      'notes/my dot.png': PNG,
    });
    // The missing one fails and shows its alt text instead.
    const images = await waitInPage(() => {
      const all = [...document.querySelectorAll('#content img')];
      const broken = [...document.querySelectorAll('#content .broken-image')].map((text) => text.textContent);
      if (all.length !== 2 || !all.every((img) => img.complete) || broken.length !== 1) return null;
      return [...all.map((img) => ({ src: img.getAttribute('src'), width: img.naturalWidth, height: img.naturalHeight })), broken];
    }, 'the images to finish');
    const url = (name) => `asset://localhost/${encodeURIComponent(program.path(`notes/${name}`))}`;
    expect(images).toEqual([
      { src: url('dot.png'), width: 3, height: 2 },
      { src: url('my dot.png'), width: 3, height: 2 },
      ['gone'],
    ]);
  });
});

describe('large documents', () => {
  // About 2 MB, with references and a footnote used at the start and defined at the end.
  const SECTIONS = 1800;
  const large = ['# Large\n\nSee [the docs][docs] and a note.[^1]\n\n'];
  for (let i = 0; i < SECTIONS; i += 1) {
    large.push(`## Section\n\nParagraph ${i}: ${'words to fill the document '.repeat(45)}\n\n- one\n- two\n\n`);
  }
  large.push('## The end\n\nDone.\n\n[docs]: https://docs.example/\n\n[^1]: The note.\n');
  const text = large.join('');

  it('shows the first screen at once with references resolved, then appends the rest with ids unique throughout', async () => {
    expect(text.length).toBeGreaterThan(2_000_000);
    // The host's read waits on the pipe until the test writes the text, so
    // the page is watched from before the first slice arrives.
    program = await launch({
      args: (d) => [join(d.docs, 'big.md')],
      prepare: (d) => execFileSync('mkfifo', [join(d.docs, 'big.md')]),
    });
    await program.execute(() => {
      const root = document.getElementById('content');
      window.__slices = [];
      new MutationObserver(() => window.__slices.push({
        blocks: root.querySelectorAll(':scope > .blocks > *').length,
        end: document.getElementById('user-content-the-end') !== null,
        link: root.querySelector('a[href="https://docs.example/"]')?.textContent ?? null,
        note: root.querySelector('sup.footnote-ref a[href="#fn1"]') !== null,
      })).observe(root, { childList: true, subtree: true });
    });
    await writeFile(program.path('big.md'), text);

    const slices = await waitInPage(() => (window.__slices.at(-1)?.end ? window.__slices : null), 'the last slice', 60_000);
    expect(slices.length).toBeGreaterThan(10);
    expect(slices[0]).toEqual({ blocks: expect.any(Number), end: false, link: 'the docs', note: true });
    expect(slices[0].blocks).toBeGreaterThan(0);
    // Appended, never replaced: the block count only grows.
    for (let i = 1; i < slices.length; i += 1) expect(slices[i].blocks).toBeGreaterThanOrEqual(slices[i - 1].blocks);

    const page = await program.execute(() => ({
      headings: [...document.querySelectorAll('#content h2')].map((heading) => heading.id.replace('user-content-', '')),
      wrappers: document.querySelectorAll('#content > .blocks').length,
      footnote: document.getElementById('user-content-fn1')?.textContent.trim(),
    }));
    expect(page.headings).toHaveLength(SECTIONS + 1);
    expect(new Set(page.headings).size).toBe(SECTIONS + 1);
    expect(page.headings.slice(0, 3)).toEqual(['section', 'section-1', 'section-2']);
    expect(page.headings.at(-1)).toBe('the-end');
    expect(page.wrappers).toBeGreaterThan(5);
    expect(page.footnote).toMatch(/^The note\./);
  });
});

describe('text without spaces', () => {
  it('breaks runs of thousands of characters across markup within the column, and copies them as they were', async () => {
    const runs = ['*a'.repeat(3000), '<'.repeat(3000)];
    program = await open('runs.md', { 'runs.md': `# Runs\n\n${runs.join('\n\n')}\n\nAfter.\n` });
    await waitInPage(() => document.body.textContent.includes('After.'), 'the document');
    const paragraphs = await program.execute(() => [...document.querySelectorAll('#content p')].slice(0, 2).map((p) => {
      const range = document.createRange();
      range.selectNodeContents(p);
      const lines = [...range.getClientRects()].filter((rect) => rect.width > 0);
      const box = p.getBoundingClientRect();
      return {
        length: p.textContent.length,
        breaks: p.querySelectorAll('wbr').length,
        lines: new Set(lines.map((rect) => Math.round(rect.top))).size,
        outside: lines.filter((rect) => rect.right > box.right + 0.5 || rect.left < box.left - 0.5).length,
      };
    }));
    for (const paragraph of paragraphs) {
      expect(paragraph).toEqual({ length: 3000, breaks: expect.any(Number), lines: expect.any(Number), outside: 0 });
      expect(paragraph.breaks).toBeGreaterThan(50);
      expect(paragraph.lines).toBeGreaterThan(20);
    }
    await program.pressChord(['\uE009'], 'a');
    await program.pressChord(['\uE009'], 'c');
    let copied;
    await waitFor(async () => (copied = await clipboardText(program))?.includes('After.'), { what: 'the text on the clipboard' });
    expect(copied).toContain(`${'a'.repeat(3000)}\n`);
    expect(copied).toContain(`${'<'.repeat(3000)}\n`);
  });
});

describe('fonts', () => {
  it.each([
    ['the body and code faces for code', '# Code\n\nRun `make` first:\n\n```sh\nmake install\n```\n',
      ['Inter Variable', 'JetBrains Mono Variable']],
    ['the body and formula faces for a formula', '# Sum\n\nWhere $x^2 + y$ holds.\n', ['Inter Variable', 'KaTeX_Main', 'KaTeX_Math']],
  ])('loads %s before the first screen is laid out', async (_name, text, expected) => {
    // The read waits on the pipe, so the page is watched before the document arrives.
    program = await launch({
      args: (d) => [join(d.docs, 'doc.md')],
      prepare: (d) => execFileSync('mkfifo', [join(d.docs, 'doc.md')]),
    });
    await program.execute(() => {
      window.__facesAtInsert = null;
      new MutationObserver((_, observer) => {
        observer.disconnect();
        window.__facesAtInsert = [...document.fonts].filter((face) => face.status === 'loaded').map((face) => face.family);
      }).observe(document.getElementById('content'), { childList: true });
    });
    await writeFile(program.path('doc.md'), text);
    const faces = await waitInPage(() => window.__facesAtInsert, 'the document in the page');
    expect(new Set(faces)).toEqual(new Set(expected));
  });
});

describe('empty states', () => {
  it.each([
    ['welcome', () => [], () => ['Drop a markdown file here', 'or press Ctrl+O to choose one']],
    ['error', (d) => [join(d.docs, 'gone.md')], (p) => [
      `File not found: ${p.path('gone.md')}`,
      'Drop another markdown file here, or press Ctrl+O to choose one.',
    ]],
  ])('shows the %s state', async (_, args, texts) => {
    program = await launch({ args });
    const shown = await waitInPage(() => {
      const box = document.querySelector('#content > .empty');
      return box && [...box.children].map((p) => `${p.className}|${p.textContent}`);
    }, 'the empty state');
    const [first, hint] = texts(program);
    expect(shown).toEqual([`|${first}`, `empty-hint|${hint}`]);
  });
});
