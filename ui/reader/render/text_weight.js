// About how tall rendered markup is, in characters of running text: its text,
// and a line's worth for each element that starts a line and each line of
// code. Weighed on nodes by the page, and on markup by the parse worker, which
// has no DOM; both weigh the same markup alike.

/** About the characters of text on a line of a document. */
export const LINE_TEXT = 70;

/** Elements that start a line of their own: these, and a displayed formula. */
const LINE_START_TAGS = new Set([
  'p', 'li', 'tr', 'dt', 'dd', 'h1', 'h2', 'h3', 'h4', 'h5', 'h6', 'pre', 'blockquote', 'hr', 'img', 'summary',
]);
const LINE_START_CLASS = 'katex-display';
const LINE_STARTS = [...LINE_START_TAGS, `.${LINE_START_CLASS}`].join(', ');

/**
 * @param {Node} node
 * @returns {number}
 */
export function textWeight(node) {
  if (node.nodeType !== 1) return node.textContent.length;
  let lines = node.matches(LINE_STARTS) ? 1 : 0;
  lines += node.querySelectorAll(LINE_STARTS).length;
  for (const pre of node.tagName === 'PRE' ? [node] : node.getElementsByTagName('pre')) {
    const code = pre.textContent;
    for (let at = code.indexOf('\n'); at !== -1; at = code.indexOf('\n', at + 1)) lines += 1;
  }
  return node.textContent.length + lines * LINE_TEXT;
}

// A comment, a tag (its name and attributes), or a character reference, which is one character of text.
const MARKUP = /<!--[\s\S]*?-->|<(\/?)([a-zA-Z][\w:-]*)((?:[^>"']|"[^"]*"|'[^']*')*)>|&(?:#\d+|#x[\da-f]+|[a-z][\da-z]*);/gi;
const LINE_START_CLASS_ATTRIBUTE = new RegExp(`\\bclass\\s*=\\s*(["'])[^"']*\\b${LINE_START_CLASS}\\b`, 'i');

function newlines(text, from, to) {
  let count = 0;
  for (let at = text.indexOf('\n', from); at !== -1 && at < to; at = text.indexOf('\n', at + 1)) count += 1;
  return count;
}

/**
 * `textWeight` of the nodes that `html` parses to, from the markup itself.
 * @param {string} html
 * @returns {number}
 */
export function markupWeight(html) {
  let text = 0;
  let lines = 0;
  let inPre = 0;
  let at = 0;
  const addText = (to) => {
    text += to - at;
    if (inPre > 0) lines += newlines(html, at, to);
  };
  for (const match of html.matchAll(MARKUP)) {
    addText(match.index);
    at = match.index + match[0].length;
    const [whole, closing, name, attributes] = match;
    if (whole.startsWith('&')) {
      text += 1;
      continue;
    }
    if (name === undefined) continue;
    const tag = name.toLowerCase();
    if (closing) {
      if (tag === 'pre' && inPre > 0) inPre -= 1;
      continue;
    }
    if (LINE_START_TAGS.has(tag) || LINE_START_CLASS_ATTRIBUTE.test(attributes)) lines += 1;
    if (tag === 'pre') inPre += 1;
  }
  addText(html.length);
  return text + lines * LINE_TEXT;
}
