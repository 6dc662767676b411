// Whether the reader has left the view at rest. Long runs of the page's work
// (a large document coming in) take short tasks while the reader scrolls,
// types or watches a document open, so motion, keys and the first screen
// come at once, and longer ones while the view rests, so they end sooner and
// in fewer frames.

/** Input and motion that count as the reader being active. */
const ACTIVE_EVENTS = ['keydown', 'wheel', 'pointerdown', 'scroll'];
/** How long after the last of them the view counts as resting. */
export const REST_AFTER_MS = 500;

export class ReaderActivity {
  /**
   * @param {Window} win
   * @param {() => number} [clock]
   */
  constructor(win, clock = () => performance.now()) {
    this.clock = clock;
    this.last = -Infinity;
    for (const type of ACTIVE_EVENTS) win.addEventListener(type, () => this.note(), { capture: true, passive: true });
  }

  /** Something the reader watches happened: input, motion, a document opening. */
  note() {
    this.last = this.clock();
  }

  /** Whether nothing has moved and no key or button was pressed for a while. */
  rests() {
    return this.clock() - this.last >= REST_AFTER_MS;
  }
}
