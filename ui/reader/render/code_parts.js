// A code block of thousands of lines is laid out in one go: seconds for the
// longest. Cut into parts of lines, it lets the reader lay out only the parts
// near the viewport. The parts hold only layout: the block's text, and the
// highlighting of every line, stay as they were. The lines before the first
// part stay as they are, as the block's top is always laid out with it; a
// part's lines sit in one inner span, so that the reader can leave all of them
// unstyled at once.

/** The class of a part, a block of lines inside the block's `code` element. */
export const PART_CLASS = 'code-part';
/** Lines per part: laid out within a frame. Every part has exactly this many, so its height is known. */
export const PART_LINES = 200;
/** Shorter blocks stay whole. */
const LEAST_LINES = 1000;

const TOKEN = /<span[^>]*>|<\/span>|\n/g;

/**
 * Highlighted code, as the `code` element's content (text and highlight.js's
 * spans), with its lines after the first few hundred in parts of `PART_LINES`
 * lines, counted from the end. Spans open across a cut are closed before it
 * and opened again after it.
 * @param {string} html
 * @returns {string} `html` itself for a block of fewer than 1,000 lines
 */
export function codeInParts(html) {
  const lineEnds = [];
  for (let at = html.indexOf('\n'); at !== -1; at = html.indexOf('\n', at + 1)) lineEnds.push(at + 1);
  const lines = lineEnds.length + (html.endsWith('\n') || html === '' ? 0 : 1);
  if (lines < LEAST_LINES) return html;
  // A cut goes after the newline that ends a line, so each part's text ends with a newline.
  const cuts = new Set();
  for (let line = lines - PART_LINES; line >= PART_LINES; line -= PART_LINES) cuts.add(lineEnds[line - 1]);

  const pieces = [];
  /** The spans open where the scan is, outermost first. */
  const open = [];
  let reopened = '';
  let start = 0;
  const endPiece = (end) => {
    const lines = `${reopened}${html.slice(start, end)}${'</span>'.repeat(open.length)}`;
    pieces.push(start === 0 ? lines : `<span class="${PART_CLASS}"><span>${lines}</span></span>`);
    reopened = open.join('');
    start = end;
  };
  for (const { 0: token, index } of html.matchAll(TOKEN)) {
    if (token === '\n') {
      if (cuts.has(index + 1)) endPiece(index + 1);
    } else if (token === '</span>') {
      open.pop();
    } else {
      open.push(token);
    }
  }
  endPiece(html.length);
  return pieces.join('');
}
