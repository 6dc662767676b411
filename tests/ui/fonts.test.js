import { describe, expect, it, vi } from 'vitest';
import { facesFor, loadCommonFaces, loadFaces } from '../../ui/reader/fonts.js';

function rootWith(properties) {
  const root = document.createElement('html');
  document.body.append(root);
  for (const [name, value] of Object.entries(properties)) root.style.setProperty(name, value);
  return root;
}

describe('facesFor', () => {
  const styled = { '--font-body': "'Serif A'", '--font-heading': "'Serif A'", '--font-sans': "'Sans B'", '--font-mono': "'Mono C'" };
  const prose = ["16px 'Serif A'", "16px 'Sans B'"];
  const math = ['16px KaTeX_Main', 'italic 16px KaTeX_Math', 'bold 16px KaTeX_Main'];

  it.each([
    ['prose only: body, headings and sans, each once', '# Title\n\nText.', prose],
    ['a fence adds the code face', '```js\nx\n```', [...prose, "16px 'Mono C'"]],
    ['a code span adds it', 'run `make`', [...prose, "16px 'Mono C'"]],
    ['indented code adds it', 'para\n\n    code', [...prose, "16px 'Mono C'"]],
    ['raw HTML code adds it', '<kbd>Ctrl</kbd>', [...prose, "16px 'Mono C'"]],
    ['a dollar near the start adds the formula faces', 'where $x^2$ holds', [...prose, ...math]],
    ['a dollar far down does not', `${'text '.repeat(1000)}$x$`, prose],
    ['code a screen down still adds the code face', `${'text '.repeat(1000)}\n\n\`\`\`js\nx\n\`\`\``, [...prose, "16px 'Mono C'"]],
    ['code far down does not', `${'text '.repeat(4000)}\n\n\`\`\`js\nx\n\`\`\``, prose],
    ['nor do dollars that stand only in code', 'Run `echo $HOME`.\n\n```sh\nprice=$1\n```', [...prose, "16px 'Mono C'"]],
  ])('%s', (_name, text, expected) => {
    expect(facesFor(rootWith(styled), text)).toEqual(expected);
  });
});

describe('loadFaces', () => {
  it('asks for every face with the start of the text and settles once all have loaded or failed', async () => {
    let finish;
    const fonts = {
      load: vi.fn((font) => (font.includes('Slow') ? new Promise((resolve) => { finish = resolve; }) : Promise.reject(new Error('x')))),
    };
    let settled = false;
    const loading = loadFaces(fonts, ["16px 'Slow'", "16px 'Broken'"], 'é'.repeat(5000)).then(() => { settled = true; });
    expect(fonts.load.mock.calls).toEqual([['16px \'Slow\'', 'é'.repeat(4000)], ['16px \'Broken\'', 'é'.repeat(4000)]]);
    await Promise.resolve();
    expect(settled).toBe(false);
    finish([]);
    await loading;
    expect(settled).toBe(true);
  });

  it('stops waiting for a face that never arrives', async () => {
    vi.useFakeTimers();
    try {
      const fonts = { load: () => new Promise(() => {}) };
      let settled = false;
      loadFaces(fonts, ["16px 'Stuck'"], 'text').then(() => { settled = true; });
      await vi.advanceTimersByTimeAsync(799);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(settled).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });
});

describe('loadCommonFaces', () => {
  it('asks for the prose faces alone, for Latin text, before any text is known', async () => {
    const root = rootWith({ '--font-body': "'Serif A'", '--font-heading': "'Serif A'", '--font-sans': "'Sans B'", '--font-mono': "'Mono C'" });
    const load = vi.fn(() => Promise.resolve([]));
    Object.defineProperty(root.ownerDocument, 'fonts', { value: { load }, configurable: true });
    try {
      await loadCommonFaces(root);
    } finally {
      delete root.ownerDocument.fonts;
    }
    expect(load.mock.calls.map(([face]) => face)).toEqual(["16px 'Serif A'", "16px 'Sans B'"]);
    // A face is fetched only for the characters asked for: none would fetch nothing.
    for (const [, sample] of load.mock.calls) expect(sample).toMatch(/[A-Za-z]/);
  });
});
