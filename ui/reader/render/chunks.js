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
 * Cuts after a blank line once a piece has reached `minSize`, but never inside
 * a fenced block or display math, nor before an indented line (it may continue
 * a list item or a code block). Front matter stays in the first piece.
 * @param {string} text
 * @param {number} minSize
 * @returns {string[]} pieces whose concatenation is `text`
 */
export function splitChunks(text, minSize) {
  if (text.length <= minSize) return [text];
  const pieces = [];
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
        pieces.push(text.slice(pieceStart, lineEnd));
        pieceStart = lineEnd;
      }
    }
    lineStart = lineEnd;
  }
  pieces.push(text.slice(pieceStart));
  return pieces;
}
