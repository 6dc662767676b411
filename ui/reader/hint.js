export const hintMs = 1400;

/** A transient one-line message at the bottom of the window. */
export class Hint {
  /** @param {Element} parent */
  constructor(parent) {
    this.el = parent.ownerDocument.createElement('div');
    this.el.className = 'hint';
    this.el.setAttribute('role', 'status');
    this.timer = null;
    parent.append(this.el);
  }

  /** Shows `text` for 1400 ms from this call; the text stays after it fades. */
  show(text) {
    this.el.textContent = text;
    this.el.classList.add('visible');
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = null;
      this.el.classList.remove('visible');
    }, hintMs);
  }
}
