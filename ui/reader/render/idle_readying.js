// When a parse worker gets ready for any document: once it idles without
// having had one. A worker that rendered a document is replaced by the page
// once it idles (to shed that document's garbage), so readying it would be
// lost; the fresh one that replaces it gets ready instead.

/** How long the worker idles before it gets ready: a document coming meanwhile goes first. */
export const READY_AFTER_MS = 500;

export class IdleReadying {
  /** @param {() => Promise<void>} getReady the work of getting ready, done once */
  constructor(getReady) {
    this.getReady = getReady;
    this.handling = 0;
    this.hadDocument = false;
    this.timer = null;
    this.done = false;
  }

  /**
   * A message came and is being handled.
   * @param {boolean} isDocument whether it asks for a document (not a warm-up)
   */
  begin(isDocument) {
    clearTimeout(this.timer);
    this.timer = null;
    this.hadDocument ||= isDocument;
    this.handling += 1;
  }

  /** The message's handling is over: a worker left with nothing to do gets ready after a while. */
  end() {
    this.handling -= 1;
    if (this.handling > 0 || this.hadDocument || this.done) return;
    this.timer = setTimeout(() => {
      this.done = true;
      this.getReady().catch(() => {});
    }, READY_AFTER_MS);
  }
}
