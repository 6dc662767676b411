// The web fonts a document's first screen uses, fetched before it is laid
// out: a face that arrives after layout (font-display: swap) would lay the
// whole document out again and move the text under the reader's eyes.
import { mayHoldMath } from './render/math_scan.js';

// Enough of the text to pick the Unicode subsets the first screen needs.
const SAMPLE_LENGTH = 4000;
// The basic Latin letters and signs: the faces' first subset, which nearly every text uses.
const COMMON_SAMPLE = 'Aa1 .,';
// Fonts come from the program itself; a face that is slower than this is
// left to swap in late rather than hold the document back.
const WAIT_LIMIT_MS = 800;
// How much of the text is searched for code: more than a first screen shows
// (its blocks end after about 4 KB of text, a long one after at most 16 KB).
const CODE_SAMPLE_LENGTH = 16_384;
// Fences, code spans, indented code and raw code elements: the code face.
const HAS_CODE = /`|^(?: {4}|\t)\S|<(?:code|pre|kbd)\b/im;
// KaTeX sets letters in its italic math face and the rest in its main face;
// both block text until loaded, so a formula arriving late would lay out twice.
// The first layout of a formula's MathML copy fetches the bold main face as well.
const MATH_FACES = ['16px KaTeX_Main', 'italic 16px KaTeX_Math', 'bold 16px KaTeX_Main'];

/**
 * The faces that the start of the text is set in with the current style:
 * body, headings and the sans face of tables and overlays, the code face
 * when the start has code, and KaTeX's when it may have a formula (a "$"
 * outside code, as the engine decides whether to typeset). Only the start is
 * looked at: a search of all of a long text holds its first screen back
 * (25 ms for 10 MB of prose), and code further down has its face loaded as
 * it comes near the view, screens before it shows.
 * @param {Element} rootElement the document element, which carries the style's custom properties
 * @param {string} text the Markdown text
 * @returns {string[]} CSS font shorthands
 */
export function facesFor(rootElement, text) {
  const style = rootElement.ownerDocument.defaultView.getComputedStyle(rootElement);
  const names = ['--font-body', '--font-heading', '--font-sans'];
  if (HAS_CODE.test(text.slice(0, CODE_SAMPLE_LENGTH))) names.push('--font-mono');
  const families = new Set(names.map((name) => style.getPropertyValue(name).trim()).filter(Boolean));
  const faces = [...families].map((family) => `16px ${family}`);
  return mayHoldMath(text.slice(0, SAMPLE_LENGTH)) ? [...faces, ...MATH_FACES] : faces;
}

/**
 * Fetches the faces that cover the start of `text`; settles when they have
 * loaded or failed, or after the wait limit.
 * @param {FontFaceSet} fonts the page's `document.fonts`
 * @param {string[]} faces CSS font shorthands
 * @param {string} text
 * @returns {Promise<void>}
 */
export function loadFaces(fonts, faces, text) {
  const sample = text.slice(0, SAMPLE_LENGTH);
  const loads = faces.map((face) => fonts.load(face, sample).catch(() => []));
  let timer;
  const limit = new Promise((resolve) => {
    timer = setTimeout(resolve, WAIT_LIMIT_MS);
  });
  return Promise.race([Promise.all(loads), limit]).then(() => clearTimeout(timer));
}

/**
 * Fetches the faces that the start of `text` is set in with the current
 * style (`facesFor`); settles as `loadFaces` does.
 * @param {Element} rootElement as `facesFor` takes it
 * @param {string} text
 * @returns {Promise<void>}
 */
export function loadTextFaces(rootElement, text) {
  return loadFaces(rootElement.ownerDocument.fonts, facesFor(rootElement, text), text);
}

/**
 * Fetches the faces that every text is set in (body, headings, sans), for
 * the basic Latin letters and signs that nearly every text has, before the
 * text itself is known; settles as `loadFaces` does.
 * @param {Element} rootElement as `facesFor` takes it
 * @returns {Promise<void>}
 */
export function loadCommonFaces(rootElement) {
  return loadFaces(rootElement.ownerDocument.fonts, facesFor(rootElement, ''), COMMON_SAMPLE);
}
