// The first formulas a page lays out cost the engine far more than later
// ones: KaTeX's faces are set up, and its boxes, its square-root drawings and
// its MathML copy run code for the first time (about 10 ms). A document whose
// first screen is full of formulas would add that to a layout that already
// takes most of a task, so a copy of its first formula is laid out first,
// out of sight, in a task of its own. A screen with a few formulas takes the
// cost in its own layout: another task would only show it later.
const HOLDER_CLASS = 'formula-readying';
/** Formulas of a first screen that take most of a task to lay out, with the rest of the screen. */
const MANY_FORMULAS = 8;
/** @type {WeakSet<Document>} the pages whose engine has laid formulas out */
const readiedPages = new WeakSet();

/**
 * Lays out a copy of the first formula in `content`, hidden, in the page of
 * `holderParent`, when `content` has many and the page has laid out none.
 * @param {ParentNode} content a document about to show, off the page
 * @param {Element} holderParent where the copy goes: it takes the document's font size from it
 * @returns {boolean} whether it laid one out, at this task's cost
 */
export function readyFormulas(content, holderParent) {
  const doc = holderParent.ownerDocument;
  if (readiedPages.has(doc)) return false;
  const formulas = content.querySelectorAll('.katex');
  if (formulas.length === 0) return false;
  // Shown, these ready the engine for any later document.
  readiedPages.add(doc);
  if (formulas.length < MANY_FORMULAS) return false;
  const holder = doc.createElement('div');
  holder.className = HOLDER_CLASS;
  holder.inert = true;
  holder.setAttribute('aria-hidden', 'true');
  holder.append(formulas[0].cloneNode(true));
  holderParent.append(holder);
  // Asking for its geometry lays it out now, in this task.
  holder.getBoundingClientRect();
  holder.remove();
  return true;
}
