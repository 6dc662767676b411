// Cutting very large texts into pieces that render on their own.
import { findFrontMatter } from './front_matter.js';

const FENCE = /^ {0,3}(`{3,}|~{3,})/;

function closesFence(line, opener) {
  const run = FENCE.exec(line)?.[1];
  return (
    run !== undefined &&
    run[0] === opener[0] &&
    run.length >= opener.length &&
    /^[`~]+$/.test(line.trim())
  );
}

/**
 * The offsets where a text may be cut: after a blank line once a piece has
 * reached `minSize`, but never inside a fenced block or display math, nor
 * before an indented line (it may continue a list item or a code block).
 * Front matter stays in the first piece. Lazy, so a caller that needs only
 * the first cut does not scan the whole text.
 * @param {string} text
 * @param {number} minSize
 * @returns {Generator<number>}
 */
function* cuts(text, minSize) {
  let pieceStart = 0;
  let fence = null;
  let inDisplayMath = false;
  for (let lineStart = findFrontMatter(text)?.end ?? 0; lineStart < text.length; ) {
    const newline = text.indexOf('\n', lineStart);
    const lineEnd = newline === -1 ? text.length : newline + 1;
    const line = text.slice(lineStart, lineEnd);
    if (fence !== null) {
      if (closesFence(line, fence)) fence = null;
    } else if (FENCE.test(line)) {
      fence = FENCE.exec(line)[1];
    } else if (line.trim() === '$$') {
      inDisplayMath = !inDisplayMath;
    } else if (!inDisplayMath && line.trim() === '' && lineEnd - pieceStart >= minSize) {
      // A cut at the very end would leave an empty last piece.
      const next = text[lineEnd];
      if (next !== undefined && next !== ' ' && next !== '\t') {
        yield lineEnd;
        pieceStart = lineEnd;
      }
    }
    lineStart = lineEnd;
  }
}

/**
 * @param {string} text
 * @param {number} minSize
 * @returns {string[]} pieces whose concatenation is `text`
 */
export function splitChunks(text, minSize) {
  if (text.length <= minSize) return [text];
  const pieces = [];
  let pieceStart = 0;
  for (const cut of cuts(text, minSize)) {
    pieces.push(text.slice(pieceStart, cut));
    pieceStart = cut;
  }
  pieces.push(text.slice(pieceStart));
  return pieces;
}

/**
 * The first piece `splitChunks` would cut, found without reading further.
 * @returns {string}
 */
export function leadingPiece(text, minSize) {
  if (text.length <= minSize) return text;
  const { value: cut } = cuts(text, minSize).next();
  return cut === undefined ? text : text.slice(0, cut);
}
