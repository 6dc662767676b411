// Module state matters here (engines are built once per page), so these run in
// order in a file of their own.
import { describe, expect, it, vi } from 'vitest';
import { engineFor } from '../../ui/reader/render/engine.js';
import { renderMarkdown } from './support/render_whole.js';

const math = vi.hoisted(() => ({ builds: 0 }));
vi.mock('../../ui/reader/render/math.js', async (importOriginal) => {
  const original = await importOriginal();
  return {
    addMath: (md) => {
      math.builds += 1;
      return original.addMath(md);
    },
  };
});

describe('engine choice', () => {
  it('renders texts without "$" with one plain engine and never loads math', async () => {
    const [first, second] = await Promise.all([engineFor('a'), engineFor('b')]);
    expect(first).toBe(second);
    await renderMarkdown('# Plain');
    expect(math.builds).toBe(0);
  });

  it('builds the math engine once for simultaneous first uses', async () => {
    const [a, b] = await Promise.all([renderMarkdown('$a$'), renderMarkdown('$$\nb\n$$')]);
    expect(math.builds).toBe(1);
    expect(a.html).toContain('class="katex"');
    expect(b.html).toContain('class="katex-block"');
    expect(await engineFor('$')).not.toBe(await engineFor(''));
  });

  it('keeps the plain engine for a "$" that stands only in code', async () => {
    const { html } = await renderMarkdown('```\nprice: $x$\n```\n\nand `$y$`');
    expect(html).toBe('<pre><code class="hljs">price: $x$\n</code></pre>\n<p>and <code>$y$</code></p>\n');
    expect(await engineFor('```\n$\n```')).toBe(await engineFor(''));
    expect(await engineFor('`$` and $x$')).toBe(await engineFor('$'));
    expect(math.builds).toBe(1);
  });
});
