import { fragmentOf } from './fragments.js';

/**
 * @typedef {{id: string, level: number, text: string, el: HTMLHeadingElement}} HeadingEntry
 */

/**
 * The document's headings that can be jumped to (those with an id), in document
 * order; `id` is the fragment that links use for the heading.
 * @param {ParentNode} root
 * @returns {HeadingEntry[]}
 */
export function listHeadings(root) {
  return Array.from(root.querySelectorAll('h1, h2, h3, h4, h5, h6'), (el) => ({
    id: fragmentOf(el),
    level: Number(el.tagName[1]),
    text: el.textContent.replace(/\s+/g, ' ').trim(),
    el,
  })).filter(({ id }) => id !== '');
}

/** Outline keys, matched by the exact key value whatever the modifiers. */
const outlineKeys = {
  j: (outline) => outline.move(1),
  ArrowDown: (outline) => outline.move(1),
  k: (outline) => outline.move(-1),
  ArrowUp: (outline) => outline.move(-1),
  Enter: (outline) => outline.jump(),
  Escape: (outline) => outline.close(),
  o: (outline) => outline.close(),
};

/** A keyboard-driven table of contents over the document's headings. */
export class Outline {
  /**
   * @param {Element} parent the overlay parent
   * @param {(entry: HeadingEntry) => void} onJump receives the chosen heading
   */
  constructor(parent, onJump) {
    const doc = parent.ownerDocument;
    this.el = doc.createElement('nav');
    this.el.className = 'outline';
    this.el.setAttribute('aria-label', 'Outline');
    this.list = doc.createElement('ol');
    this.el.append(this.list);
    /** @type {HeadingEntry[]} */
    this.headings = [];
    this.selected = 0;
    this.onJump = onJump;
    this.list.addEventListener('click', (event) => this.#clicked(event));
    parent.append(this.el);
  }

  get isOpen() {
    return this.el.classList.contains('open');
  }

  /**
   * Opens on `headings` with `current` selected, or closes when open.
   * @param {HeadingEntry[]} headings
   * @param {number} [current]
   */
  toggle(headings, current = 0) {
    if (this.isOpen) {
      this.close();
      return;
    }
    if (headings.length === 0) return;
    this.headings = headings;
    this.selected = Math.min(current, headings.length - 1);
    const doc = this.el.ownerDocument;
    this.list.replaceChildren(
      ...headings.map((heading, index) => {
        const item = doc.createElement('li');
        item.dataset.index = String(index);
        item.dataset.level = String(heading.level);
        // Heading text comes from the document: set as plain text, never as markup.
        item.textContent = heading.text;
        return item;
      }),
    );
    this.el.classList.add('open');
    this.highlight();
  }

  close() {
    this.el.classList.remove('open');
    this.headings = [];
    this.list.replaceChildren();
  }

  /**
   * @param {{key: string}} event
   * @returns {boolean} whether the outline consumed the key
   */
  handleKey(event) {
    if (!this.isOpen || !Object.hasOwn(outlineKeys, event.key)) return false;
    outlineKeys[event.key](this);
    return true;
  }

  /** Moves the selection by `delta`, stopping at either end. */
  move(delta) {
    const last = this.headings.length - 1;
    this.selected = Math.max(0, Math.min(last, this.selected + delta));
    this.highlight();
  }

  highlight() {
    const items = this.list.children;
    for (const item of items) item.classList.remove('selected');
    const item = items[this.selected];
    if (!item) return;
    item.classList.add('selected');
    // jsdom has no layout and so no scrollIntoView.
    item.scrollIntoView?.({ block: 'nearest' });
  }

  jump() {
    const entry = this.headings[this.selected];
    this.close();
    if (entry) this.onJump(entry);
  }

  #clicked(event) {
    const item = event.target.closest?.('li');
    if (!item || !this.list.contains(item)) return;
    this.selected = Number(item.dataset.index);
    this.jump();
  }
}
