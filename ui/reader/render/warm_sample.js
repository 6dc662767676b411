// What a fresh parse worker renders to get ready: a short text that uses
// the plugins and highlighting, and, for the document it is readied for,
// that document's fence languages and its math; and, once it idles, a text
// that readies it for any document. Rendering the document itself would
// ready it as well, but would leave its garbage behind in the worker's heap,
// which is not collected while the worker idles.
import { fenceLanguages } from './highlight.js';
import { mayHoldMath } from './math_scan.js';

const WARM_TEXT = '# Warm\n\nSome *text*, `code`, [a link](#warm) and a note.[^1]\n\n```js\nlet x = 1;\n```\n\n[^1]: Note.\n';

/**
 * @param {string} text the document the worker is readied for ('' for none)
 * @returns {string} the text to render
 */
export function warmSample(text) {
  const fences = fenceLanguages(text).map((name) => `\`\`\`${name}\nx\n\`\`\`\n`);
  return [WARM_TEXT, ...fences, mayHoldMath(text) ? '$x$\n' : ''].join('\n');
}

/**
 * What a worker left idle renders to be ready for any document: every block
 * and inline construct, a formula, and a fence in each language that comes
 * with the engine. Rendered once, it loads KaTeX and compiles the engine's
 * code and each grammar (a grammar is compiled on its first use): a cold
 * engine takes 22–25 ms to parse a first screen that a ready one parses in
 * 6–9, and a first Python fence 18 ms. More rounds of it gained nothing and
 * kept more memory.
 */
const READY_TEXT = `# Ready *heading*

Some *emphasis*, **strong**, ~~struck~~, \`code\`, [a link](https://example.org "title"),
<https://example.org>, www.example.org, "quotes" -- dashes... (c) :sparkles: $x^2 + \\frac{1}{2}$,
<kbd>Ctrl</kbd>, ![an image](ready.png), [a reference][ready] and a note.[^ready]

## Lists and tables

- an item
- an item with **strong**
  - a nested item
1. first
2. second
- [ ] a task
- [x] a task done

| left | centre | right |
|:-----|:------:|------:|
| a | *b* | \`c\` |

> A quotation with *emphasis*.

> [!NOTE]
> An alert.

<details><summary>More</summary>

Hidden text.

</details>

---

$$
\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2}
$$

\`\`\`mermaid
flowchart LR
  A --> B
\`\`\`

[ready]: https://example.org
[^ready]: The note.
`;

/** A fence in each language that comes with the page, by name. */
const READY_CODE = {
  bash: 'for f in *.md; do echo "$f"; done',
  shell: '$ ls -la ~/notes\ntotal 0',
  javascript: 'export const sum = (values) => values.reduce((a, b) => a + b, 0); // sum',
  python: 'def scale(values):\n    """Scale."""\n    return [v * 2 for v in values if v > 0]',
  json: '{"name": "ready", "values": [1, 2.5, true, null]}',
  xml: '<div class="ready"><a href="#">link</a></div>',
  css: '.ready > a:hover { color: #123456; margin: 0 auto; }',
  graphql: 'query Ready($id: ID!) { node(id: $id) { id } }',
  plaintext: 'plain text',
};

/** @returns {string} the text a worker left idle renders (see READY_TEXT) */
export function readySample() {
  const fences = Object.entries(READY_CODE).map(([name, code]) => `\`\`\`${name}\n${code}\n\`\`\`\n`);
  return [READY_TEXT, ...fences].join('\n');
}
