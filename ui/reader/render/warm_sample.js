// What a fresh parse worker renders to get ready: a short text that uses
// the plugins and highlighting, and, for the document it is readied for,
// that document's fence languages and its math. Rendering the document
// itself would ready it as well, but would leave its garbage behind in the
// worker's heap, which is not collected while the worker idles.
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
