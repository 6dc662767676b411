// The marks in the left margin beside the blocks a reload changed, and thin
// ticks where blocks were removed. They are drawn in a layer of their own,
// so the document's own boxes and text never move.

/** How far left of the text column a mark sits, in px. */
const GUTTER = 14;
const TOLERANCE = 4;

/**
 * Whether the engine skips `element` while it is off screen: measuring it
 * would lay out its whole wrapper, and its mark could not be seen anyway.
 */
function isSkipped(element) {
  return typeof element.checkVisibility === 'function' && !element.checkVisibility({ contentVisibilityAuto: true });
}

/**
 * For dir +1 the first top below `current + 4`, else the first of all
 * (wrapping round); for −1 the last one above `current − 4`, else the last.
 * Null without tops.
 * @param {number[]} tops ascending
 */
export function nextChangeTop(tops, current, dir) {
  if (tops.length === 0) return null;
  if (dir > 0) return tops.find((top) => top > current + TOLERANCE) ?? tops[0];
  return tops.findLast((top) => top < current - TOLERANCE) ?? tops[tops.length - 1];
}

export class ChangeMarks {
  /**
   * @param {Element} parent the element the layer goes in (the page body)
   * @param {Element} root the content root, whose size changes call for a redraw
   * @param {{readonly top: number}} target the document's scroll position
   */
  constructor(parent, root, target) {
    this.root = root;
    this.target = target;
    this.layer = parent.ownerDocument.createElement('div');
    this.layer.className = 'change-marks';
    this.layer.setAttribute('aria-hidden', 'true');
    parent.append(this.layer);
    /** @type {Array<{first: Element, last: Element}>} runs of adjacent changed blocks */
    this.runs = [];
    /** @type {Array<{previous: Element | null, next: Element | null}>} */
    this.removed = [];
    // Late images, a new font size or a new window width move the blocks;
    // a skipped block is drawn once it is laid out.
    const Observer = parent.ownerDocument.defaultView?.ResizeObserver;
    this.observer = Observer ? new Observer(() => this.draw()) : null;
    this.#observe([]);
  }

  #observe(blocks) {
    this.observer?.disconnect();
    this.observer?.observe(this.root);
    for (const block of blocks) this.observer?.observe(block);
  }

  get count() {
    return this.runs.length + this.removed.length;
  }

  /**
   * @param {{changed: number[], removed: number[]}} changes indices into `blocks`
   * @param {Element[]} blocks the new version's top-level blocks
   */
  show({ changed, removed }, blocks) {
    // One mark per run of adjacent blocks: a rewritten section is one change
    // to step to, and only the ends of a run are measured.
    this.runs = [];
    changed.forEach((index, i) => {
      if (i > 0 && changed[i - 1] === index - 1) this.runs.at(-1).last = blocks[index];
      else this.runs.push({ first: blocks[index], last: blocks[index] });
    });
    this.removed = removed.map((index) => ({ previous: blocks[index - 1] ?? null, next: blocks[index] ?? null }));
    this.#observe([...this.runs.map((run) => run.first), ...this.removed.map(({ previous, next }) => next ?? previous)]);
    this.draw();
  }

  clear() {
    this.runs = [];
    this.removed = [];
    this.#observe([]);
    this.layer.replaceChildren();
  }

  /**
   * The elements to scroll to, one per mark, in document order: the first
   * block of a changed run, or the block after a removal (before it, at the end).
   * @returns {Element[]}
   */
  targets() {
    const removals = this.removed.map(({ previous, next }) => next ?? previous).filter(Boolean);
    const all = [...this.runs.map((run) => run.first), ...removals];
    return all.sort((a, b) => (a.compareDocumentPosition(b) & Node.DOCUMENT_POSITION_FOLLOWING ? -1 : 1));
  }

  draw() {
    if (this.count === 0) return;
    const doc = this.layer.ownerDocument;
    const scrollTop = this.target.top;
    const mark = (className, left, top, height) => {
      const element = doc.createElement('div');
      element.className = className;
      element.style.left = `${left - GUTTER}px`;
      element.style.top = `${top + scrollTop}px`;
      if (height !== undefined) element.style.height = `${height}px`;
      return element;
    };
    const marks = this.runs.filter(({ first }) => !isSkipped(first)).map(({ first, last }) => {
      const box = first.getBoundingClientRect();
      const bottom = last === first ? box.bottom : last.getBoundingClientRect().bottom;
      return mark('change-mark', box.left, box.top, bottom - box.top);
    });
    for (const { previous, next } of this.removed) {
      if (isSkipped(next ?? previous)) continue;
      const before = previous?.getBoundingClientRect();
      const after = next?.getBoundingClientRect();
      // Halfway across the gap the removed blocks left.
      const top = before && after ? (before.bottom + after.top) / 2 : (after?.top ?? before.bottom);
      marks.push(mark('change-mark removed', (after ?? before).left, top));
    }
    this.layer.replaceChildren(...marks);
  }
}
