import { describe, expect, it } from 'vitest';
import { renderSlices } from '../../ui/reader/render/slices.js';
import { LANGUAGES } from '../../ui/reader/render/languages.js';
import { readySample, warmSample } from '../../ui/reader/render/warm_sample.js';

const fenceNames = (sample) => [...sample.matchAll(/^```(\S+)$/gm)].map(([, name]) => name);

describe('warmSample', () => {
  it.each([
    ['no document', '', ['js'], false],
    ['a document of prose', '# Notes\n\nPlain words.\n', ['js'], false],
    ['its fence languages, by their names, each once', '```rs\nfn a() {}\n```\n\n```Python\nx = 1\n```\n\n```rust\n```\n', ['js', 'rust', 'python'], false],
    ['its math', 'Euler: $e^{i\\pi} + 1 = 0$.\n', ['js'], true],
    ['no math for dollars in code alone', 'Run `echo $HOME` or\n\n```sh\necho $PATH\n```\n', ['js', 'bash'], false],
  ])('needs what %s needs', (_, text, fences, math) => {
    const sample = warmSample(text);
    expect(fenceNames(sample)).toEqual(fences);
    expect(sample.includes('$x$')).toBe(math);
  });

  it('renders to the languages and the math it names', async () => {
    let html = '';
    for await (const slice of renderSlices(warmSample('```go\npackage main\n```\n\nAnd $x^2$.\n'))) html += slice.html;
    expect(html).toContain('<code class="hljs language-go">');
    expect(html).toContain('class="katex"');
  });
});

describe('readySample', () => {
  it('runs what a document may need: each language that comes with the engine, the math and the plugins', async () => {
    let html = '';
    for await (const slice of renderSlices(readySample(), { preview: false })) html += slice.html;
    for (const { name } of LANGUAGES.filter((language) => language.bundled)) {
      expect(html).toContain(`<code class="hljs language-${name}">`);
    }
    for (const mark of ['class="katex"', 'class="katex-display"', '<table', '<s>', 'class="footnotes"', 'markdown-alert', 'task-list-item', 'class="mermaid"', '<details>']) {
      expect(html).toContain(mark);
    }
  });
});
