// Letter codes over the links (or code blocks) in view: typing a code picks
// its target. The labels float in a fixed layer of their own, so the
// document's text never moves.
import { isFolded } from './folds.js';
import { hintCodes } from './hint_codes.js';

// Keys that only modify the next one (Shift for a capital letter) neither pick nor cancel.
const MODIFIER_KEYS = new Set(['Shift', 'Control', 'Alt', 'Meta', 'AltGraph', 'CapsLock']);

/**
 * The elements with a box in the viewport, in document order.
 * @param {Iterable<Element>} elements
 * @param {{width: number, height: number}} viewport
 * @returns {Element[]}
 */
export function elementsInView(elements, { width, height }) {
  return [...elements].filter((element) => !isFolded(element) && firstBoxInView(element, width, height) !== null);
}

/**
 * The elements under `root` that match `selector` and show in the viewport.
 * Only the top two levels are measured on the way down, and only those in
 * view are searched, so a long document (whose far parts the engine may not
 * even have laid out) costs what the screen holds.
 * @param {Element} root
 * @param {string} selector
 * @param {{width: number, height: number}} viewport
 * @returns {Element[]} in document order
 */
export function matchesInView(root, selector, viewport) {
  const found = [];
  const visit = (element, levels) => {
    if (!boxInView(element.getBoundingClientRect(), viewport)) return;
    if (element.matches(selector)) found.push(element);
    if (levels === 0) found.push(...element.querySelectorAll(selector));
    else for (const child of element.children) visit(child, levels - 1);
  };
  for (const child of root.children) visit(child, 1);
  return elementsInView(found, viewport);
}

function boxInView(box, { width, height }) {
  return box.bottom > 0 && box.top < height && box.right > 0 && box.left < width;
}

/** The element's first line box (a link can wrap) that shows in the viewport. */
function firstBoxInView(element, width, height) {
  for (const box of element.getClientRects()) {
    if (boxInView(box, { width, height }) && (box.width > 0 || box.height > 0)) return box;
  }
  return null;
}

export class HintPicker {
  /** @param {Element} parent the overlay parent */
  constructor(parent) {
    const doc = parent.ownerDocument;
    this.win = doc.defaultView;
    this.layer = doc.createElement('div');
    this.layer.className = 'link-hints';
    this.layer.setAttribute('aria-hidden', 'true');
    parent.append(this.layer);
    /** @type {Array<{code: string, target: Element, label: HTMLElement}>} */
    this.hints = [];
    this.typed = '';
    this.onPick = null;
    this.place = () => this.#place();
  }

  get isOpen() {
    return this.hints.length > 0;
  }

  /**
   * Labels `targets` (at least one) with codes; `onPick` receives the target
   * whose code is typed.
   * @param {Element[]} targets
   * @param {(target: Element) => void} onPick
   */
  open(targets, onPick) {
    this.close();
    const doc = this.layer.ownerDocument;
    const codes = hintCodes(targets.length);
    this.hints = targets.map((target, i) => {
      const label = doc.createElement('span');
      label.className = 'link-hint';
      label.textContent = codes[i];
      return { code: codes[i], target, label };
    });
    this.onPick = onPick;
    this.layer.replaceChildren(...this.hints.map((hint) => hint.label));
    this.#place();
    // Labels follow their targets if the page moves under them.
    this.win?.addEventListener('scroll', this.place, { passive: true });
  }

  close() {
    this.hints = [];
    this.typed = '';
    this.onPick = null;
    this.layer.replaceChildren();
    this.win?.removeEventListener('scroll', this.place);
  }

  /**
   * While open, every key is the picker's: a letter of a code narrows the
   * labels or picks, a modifier waits, anything else cancels.
   * @param {KeyboardEvent} event
   * @returns {boolean} whether the key was taken
   */
  handleKey(event) {
    if (!this.isOpen) return false;
    if (MODIFIER_KEYS.has(event.key)) return true;
    const typed = this.typed + event.key.toLowerCase();
    const matching = this.hints.filter((hint) => hint.code.startsWith(typed));
    if (event.key.length !== 1 || matching.length === 0) {
      this.close();
      return true;
    }
    const picked = matching.find((hint) => hint.code === typed);
    if (picked) {
      const onPick = this.onPick;
      this.close();
      onPick(picked.target);
      return true;
    }
    this.typed = typed;
    const doc = this.layer.ownerDocument;
    for (const hint of this.hints) {
      const matches = hint.code.startsWith(typed);
      hint.label.hidden = !matches;
      if (matches) {
        const done = doc.createElement('span');
        done.className = 'typed';
        done.textContent = typed;
        hint.label.replaceChildren(done, hint.code.slice(typed.length));
      }
    }
    return true;
  }

  #place() {
    const width = this.win?.innerWidth ?? 0;
    const height = this.win?.innerHeight ?? 0;
    for (const { target, label } of this.hints) {
      const box = firstBoxInView(target, width, height) ?? target.getBoundingClientRect();
      label.style.left = `${Math.max(0, box.left)}px`;
      label.style.top = `${Math.max(0, box.top)}px`;
    }
  }
}
