import { describe, expect, it, vi } from 'vitest';
import { familiesFor, loadFaces } from '../../ui/reader/fonts.js';

function rootWith(properties) {
  const root = document.createElement('html');
  document.body.append(root);
  for (const [name, value] of Object.entries(properties)) root.style.setProperty(name, value);
  return root;
}

describe('familiesFor', () => {
  const styled = { '--font-body': "'Serif A'", '--font-heading': "'Serif A'", '--font-sans': "'Sans B'", '--font-mono': "'Mono C'" };

  it.each([
    ['prose only: body, headings and sans, each once', '# Title\n\nText.', ["'Serif A'", "'Sans B'"]],
    ['a fence adds the code face', '```js\nx\n```', ["'Serif A'", "'Sans B'", "'Mono C'"]],
    ['a code span adds it', 'run `make`', ["'Serif A'", "'Sans B'", "'Mono C'"]],
    ['indented code adds it', 'para\n\n    code', ["'Serif A'", "'Sans B'", "'Mono C'"]],
    ['raw HTML code adds it', '<kbd>Ctrl</kbd>', ["'Serif A'", "'Sans B'", "'Mono C'"]],
  ])('%s', (_name, text, expected) => {
    expect(familiesFor(rootWith(styled), text)).toEqual(expected);
  });
});

describe('loadFaces', () => {
  it('asks for every family with the start of the text and settles once all have loaded or failed', async () => {
    let finish;
    const fonts = {
      load: vi.fn((font) => (font.includes('Slow') ? new Promise((resolve) => { finish = resolve; }) : Promise.reject(new Error('x')))),
    };
    let settled = false;
    const loading = loadFaces(fonts, ["'Slow'", "'Broken'"], 'é'.repeat(5000)).then(() => { settled = true; });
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
      loadFaces(fonts, ["'Stuck'"], 'text').then(() => { settled = true; });
      await vi.advanceTimersByTimeAsync(799);
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      expect(settled).toBe(true);
    } finally {
      vi.useRealTimers();
    }
  });
});
