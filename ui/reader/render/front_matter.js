// A leading block fenced by dashes, shown verbatim and never parsed.

const OPENING_FENCE = /^(-{3,})[ \t]*\r?\n/;

/**
 * @param {string} text
 * @returns {{value: string, end: number} | null} the text between the fences,
 *   and the offset just after the closing fence line
 */
export function findFrontMatter(text) {
  const opening = OPENING_FENCE.exec(text);
  if (!opening) return null;
  // Closed only by the same number of dashes, or by "...".
  const closing = new RegExp(`(?:${opening[1]}|\\.\\.\\.)[ \\t]*(?:\\r?\\n|$)`, 'y');
  const start = opening[0].length;
  for (let line = start; ; ) {
    closing.lastIndex = line;
    const match = closing.exec(text);
    if (match) {
      return { value: text.slice(start, line).replace(/\r?\n$/, ''), end: line + match[0].length };
    }
    const newline = text.indexOf('\n', line);
    if (newline === -1) return null;
    line = newline + 1;
  }
}
