// Rendered HTML made safe for the page: the page's thread's only way in for document markup.
import { PART_CLASS } from './code_parts.js';
import { rewriteImageSources, showAltOfBrokenImages } from './images.js';
import { parseInertInSteps, sanitizeDocument } from './sanitize.js';
import { TABLE_PART_CLASS } from './table_parts.js';
import { TEXT_PART_CLASS } from './text_parts.js';
import { textWeight } from './text_weight.js';

/** Markup up to this length is made safe in one step; longer markup in steps of about STEP_NODES nodes. */
const ONE_STEP_HTML = 32_768;
/** Nodes per step: the sanitiser takes about 10 µs a node. */
const STEP_NODES = 600;
/** Elements whose children are blocks laid out one by one: they grow on the page as their children come. */
const GROWS_IN_PLACE = new Set(['TABLE', 'THEAD', 'TBODY', 'TFOOT', 'UL', 'OL', 'BLOCKQUOTE', 'DIV']);
/**
 * Elements in parts grow on the page too, part by part, by the class of their
 * parts: a long code block, a large table, a very long paragraph. The parts
 * come far, so a step of them adds little layout, while the whole block put
 * in at once would take its hundreds of thousands of nodes in one task.
 */
const PART_HOLDERS = new Map([['PRE', PART_CLASS], ['CODE', PART_CLASS], ['TABLE', TABLE_PART_CLASS], ['P', TEXT_PART_CLASS]]);
/** Elements laid out as a whole: assembled in steps off the page, then put in at once. */
const ASSEMBLED = new Set(['P', 'PRE', 'CODE', 'LI', 'TR', 'TD', 'TH', 'H1', 'H2', 'H3', 'H4', 'H5', 'H6', 'EM', 'STRONG', 'SPAN']);
const HTML_NAMESPACE = 'http://www.w3.org/1999/xhtml';

function withImages(fragment, resolveImage) {
  rewriteImageSources(fragment, resolveImage);
  showAltOfBrokenImages(fragment);
  return fragment;
}

/**
 * Sanitised, then image sources resolved; a broken image shows its text.
 * @param {string} html
 * @param {(source: string) => string} resolveImage image source to URL
 * @param {Window} [win] whose DOM the fragment is built with
 * @returns {DocumentFragment}
 */
export function toFragment(html, resolveImage, win = window) {
  return withImages(sanitizeDocument(html, win), resolveImage);
}

/**
 * @typedef {object} FragmentStep
 * @property {DocumentFragment | null} fragment safe nodes to put in; none
 *   while long markup is still being parsed
 * @property {Element | null} into the element (from an earlier step, on the
 *   page or still off it) they go at the end of; null for top-level blocks
 * @property {number} share about how much of the markup they are, from 0 to 1
 */

function nodeCount(node) {
  return node.nodeType === 1 ? node.getElementsByTagName('*').length + 1 : 1;
}

/** Whether `element` holds parts, which go in as they come, without waiting to be as many as those in. */
function holdsParts(element) {
  const partClass = PART_HOLDERS.get(element.tagName);
  return partClass !== undefined && element.getElementsByClassName(partClass).length > 0;
}

function growsInPlace(element) {
  // A table's part is a row group that comes far, and whole: its rows are assembled off the page.
  if (element.classList.contains(TABLE_PART_CLASS)) return false;
  return GROWS_IN_PLACE.has(element.tagName) || holdsParts(element);
}

/** Whether the sanitiser's decisions on `element` can be taken apart from its children's. */
function splits(element) {
  return element.nodeType === 1 && element.namespaceURI === HTML_NAMESPACE
    && (GROWS_IN_PLACE.has(element.tagName) || ASSEMBLED.has(element.tagName))
    && element.firstElementChild !== null;
}

/**
 * Whether `fragmentSteps` makes `html` safe in one step, as one `toFragment`:
 * it is short, or has fewer tags than a step takes nodes (a long run of text).
 */
export function inOneStep(html) {
  if (html.length <= ONE_STEP_HTML) return true;
  let tags = 0;
  for (let at = html.indexOf('<'); at !== -1 && tags < STEP_NODES; at = html.indexOf('<', at + 1)) tags += 1;
  return tags < STEP_NODES;
}

/**
 * `toFragment` in steps that each take a few milliseconds, for markup too long
 * for one: put in in order, the steps' nodes make exactly the DOM that
 * `toFragment` makes of the whole. The markup is parsed once, inert, and
 * sanitised node by node in place; a large table or list grows in a few ever
 * larger steps, a large paragraph or code block is assembled off the page and
 * comes in whole.
 * @param {string} html
 * @param {(source: string) => string} resolveImage
 * @param {Window} [win]
 * @returns {Generator<FragmentStep>}
 */
export function* fragmentSteps(html, resolveImage, win = window) {
  if (inOneStep(html)) yield { fragment: toFragment(html, resolveImage, win), into: null, share: 1 };
  else yield* steps(html, resolveImage, win, STEP_NODES, nodeCount);
}

/**
 * `fragmentSteps` in steps of about `stepText` by `textWeight`, however short
 * the markup: for markup the engine lays out as soon as it is in, where the
 * time a step takes to lay out and paint follows how much it shows.
 * @param {string} html
 * @param {(source: string) => string} resolveImage
 * @param {Window} win
 * @param {number} stepText
 * @returns {Generator<FragmentStep>}
 */
export function* screenSteps(html, resolveImage, win, stepText) {
  if (html.length <= stepText) yield { fragment: toFragment(html, resolveImage, win), into: null, share: 1 };
  else yield* steps(html, resolveImage, win, stepText, textWeight);
}

/** A step of parsing only. */
const PARSING = Object.freeze({ fragment: null, into: null, share: 0 });

/** The steps of `fragmentSteps`, each weighing about `stepSize` by `weigh`. */
function* steps(html, resolveImage, win, stepSize, weigh) {
  const parsing = parseInertInSteps(html, win);
  let parsed = parsing.next();
  for (; !parsed.done; parsed = parsing.next()) yield PARSING;
  const body = parsed.value;
  const total = weigh(body);
  // Each node gets its image handling once, as it is sanitised.
  const clean = (node) => withImages(sanitizeDocument(node, win), resolveImage);
  const step = (fragment, into, nodes) => ({ fragment, into, share: nodes / total });

  /**
   * `counted`: whether the steps' nodes count as placed (not while assembled off the page).
   * Into an element on the page, sanitised children wait off it until they are
   * as many as those already in: a table is laid out anew each time it grows,
   * so it grows a few times, each time by as much again.
   */
  function* childSteps(parent, into, counted) {
    // Parts come far: they go in as they come, not held until they double.
    const holder = counted && into !== null && !holdsParts(parent) ? into.cloneNode(false) : null;
    let placed = 0;
    let held = 0;
    let batch = parent.ownerDocument.createDocumentFragment();
    let nodes = 0;
    function* release() {
      if (held === 0) return;
      const fragment = holder.ownerDocument.createDocumentFragment();
      while (holder.firstChild) fragment.append(holder.firstChild);
      yield step(fragment, into, held);
      placed += held;
      held = 0;
    }
    function* flush() {
      if (nodes === 0) return;
      const taken = batch;
      const count = nodes;
      batch = parent.ownerDocument.createDocumentFragment();
      nodes = 0;
      if (!holder) {
        yield step(clean(taken), into, counted ? count : 0);
        return;
      }
      yield step(clean(taken), holder, 0);
      held += count;
      if (held >= placed) yield* release();
    }
    for (let child = parent.firstChild; child !== null; ) {
      const next = child.nextSibling;
      const count = weigh(child);
      if (count > stepSize && splits(child)) {
        yield* flush();
        if (holder) yield* release();
        yield* elementSteps(child, into, counted);
        placed += count;
      } else {
        batch.append(child);
        nodes += count;
        if (nodes >= stepSize) yield* flush();
      }
      child = next;
    }
    yield* flush();
    if (holder) yield* release();
  }

  function* elementSteps(element, into, counted) {
    const nodes = weigh(element);
    const shell = clean(element.cloneNode(false));
    const placed = shell.firstChild;
    if (shell.childNodes.length !== 1 || placed.nodeName !== element.nodeName) {
      // The sanitiser changes the element itself: its children follow suit only in one call.
      yield step(clean(element), into, counted ? nodes : 0);
      return;
    }
    if (counted && growsInPlace(element)) {
      yield step(shell, into, 1);
      yield* childSteps(element, placed, true);
    } else {
      yield* childSteps(element, placed, false);
      yield step(shell, into, counted ? nodes : 0);
    }
  }

  yield* childSteps(body, null, true);
}
