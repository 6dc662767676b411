// The language table against highlight.js's own definitions, and fetching
// languages before rendering. Module state matters (a language registers
// once per page), so these run in order in a file of their own.
import hljs from 'highlight.js/lib/core';
import { describe, expect, it } from 'vitest';
import { LANGUAGES } from '../../ui/reader/render/languages.js';
import { renderMarkdown } from './support/render_whole.js';

const COMMON_ORDER = [
  'xml', 'bash', 'c', 'cpp', 'csharp', 'css', 'markdown', 'diff', 'ruby', 'go', 'graphql', 'ini', 'java',
  'javascript', 'json', 'kotlin', 'less', 'lua', 'makefile', 'perl', 'objectivec', 'php', 'php-template',
  'plaintext', 'python', 'python-repl', 'r', 'rust', 'scss', 'shell', 'sql', 'swift', 'yaml', 'typescript',
  'vbnet', 'wasm',
];

/** The definition of a language as highlight.js ships it. */
async function shipped(name) {
  return (await import(`highlight.js/lib/languages/${name}`)).default(hljs);
}

/** Every language a definition highlights inside itself. */
function embedded(mode, seen = new Set(), found = new Set()) {
  if (!mode || typeof mode !== 'object' || seen.has(mode)) return found;
  seen.add(mode);
  for (const name of [mode.subLanguage ?? []].flat()) found.add(name);
  for (const child of [...(mode.contains ?? []), ...(mode.variants ?? []), mode.starts]) embedded(child, seen, found);
  return found;
}

const marks = () => performance.getEntriesByType('mark').map((mark) => mark.name).filter((name) => name.startsWith('varnu:language-loaded:'));

describe('the language table', () => {
  it('lists the common set in its order, with the aliases and embedded languages of each definition', async () => {
    expect(LANGUAGES.map((language) => language.name)).toEqual(COMMON_ORDER);
    for (const language of LANGUAGES) {
      const definition = await shipped(language.name);
      expect(language.aliases, language.name).toEqual(definition.aliases ?? []);
      const inside = [...embedded(definition)].filter((name) => COMMON_ORDER.includes(name) && name !== language.name);
      expect(language.embeds.toSorted(), language.name).toEqual(inside.toSorted());
    }
  });

  it('brings every language that a bundled one embeds', () => {
    const bundled = new Set(LANGUAGES.filter((language) => language.bundled).map((language) => language.name));
    for (const language of LANGUAGES.filter((entry) => entry.bundled)) {
      expect(language.embeds.filter((name) => !bundled.has(name)), language.name).toEqual([]);
    }
  });
});

describe('languages fetched for a text', () => {
  it('renders bundled languages without fetching any', async () => {
    const { html } = await renderMarkdown('```sh\necho hi\n```\n\n```JSON\n{"a": 1}\n```\n');
    expect(html).toContain('<code class="hljs language-JSON"><span class="hljs-punctuation">{</span>');
    expect(marks()).toEqual([]);
  });

  it.each([
    ['by alias, any case, inside a quote', '> ```RS\n> fn main() {}\n> ```\n', 'language-RS"><span class="hljs-keyword">fn</span>', ['rust']],
    ['with attributes after the name', '```go {linenos=true}\nfunc f() {}\n```\n', '<span class="hljs-keyword">func</span>', ['go']],
    ['and what it embeds', '```yaml\nkey: <%= 1 %>\n```\n', '<span class="hljs-attr">key:</span>', ['yaml', 'ruby']],
    ['an escaped name', '```c\\+\\+\nint x;\n```\n', 'language-c++"><span class="hljs-type">int</span>', ['cpp']],
  ])('fetches a language named %s', async (_name, text, expected, loaded) => {
    performance.clearMarks();
    const { html } = await renderMarkdown(text);
    expect(html).toContain(expected);
    expect(marks().map((name) => name.split(':').pop()).toSorted()).toEqual(loaded.toSorted());
  });
});

describe('code highlighted again', () => {
  it('comes out as the first time, in its own language and class', async () => {
    const text = '```js\nlet x = "a";\n```\n\n```python\nlet x = "a";\n```\n\n```JS\nlet x = "a";\n```\n';
    const first = (await renderMarkdown(text)).html;
    expect((await renderMarkdown(text)).html).toBe(first);
    const blocks = first.split('</pre>');
    expect(blocks[0]).toContain('language-js"><span class="hljs-keyword">let</span>');
    expect(blocks[1]).toContain('language-python">let x = <span class="hljs-string">');
    expect(blocks[2]).toContain('language-JS"><span class="hljs-keyword">let</span>');
  });
});
