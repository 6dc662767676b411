// The page's side of the parse worker: each document's slices as an async
// iterable. A new document while the worker still works on the previous one
// replaces the worker, since a parse cannot be interrupted. A worker that has
// rendered a document keeps tens of megabytes it no longer needs (its heap
// is not collected while it idles), so once it has been idle a while it is
// replaced by a fresh one, readied for the last text (its languages and its
// math, found in its start when long) so the next render of that document,
// a live reload, finds that code loaded and compiled.
import { nextTask } from '../task_budget.js';
import { definitionLines } from './definitions.js';

/** How long a worker that has finished a document idles before it is replaced. */
export const RECYCLE_AFTER_MS = 1000;
/** How much of the last text the fresh worker is readied for: handing a string over costs the page. */
export const RECYCLE_WARM_CHARS = 65_536;
/**
 * The longest text rendered ahead: one the worker renders within the watch's
 * quiet gap. A longer one caught mid-write would still be rendering when the
 * reload asks for the final text, and the warm worker would be given up for it.
 */
export const AHEAD_MOST_CHARS = 262_144;

/**
 * A text longer than this goes to the worker its start first, then the whole
 * of it in parts, a task each: handing over a string costs the page about
 * 4 ms a megabyte, which the first screen would otherwise wait for.
 */
export const STARTS_FIRST_CHARS = 1_048_576;
/**
 * A text that opens with slices rendered already goes to the worker at once
 * up to this long (about a millisecond of the page's thread), and a longer
 * one once the reader has taken those slices, as the copy would hold them up.
 */
export const OPENING_AT_ONCE_CHARS = 262_144;
/** The size of those parts. */
export const PART_CHARS = 1_048_576;
/** About how much of such a text its start holds: far more than a first screen takes. */
const START_CHARS = 65_536;

/** The start of a long text, to the end of a line, and the definition lines of the rest. */
function startOf(text) {
  const lineEnd = text.indexOf('\n', START_CHARS);
  const start = lineEnd === -1 ? text : text.slice(0, lineEnd + 1);
  return { start, definitions: definitionLines(text, start.length) };
}

/**
 * Whether the slices a text opens with (`renderOpening`) are all of it: they
 * end with a slice, not with a first screen for the whole parse to follow.
 * @param {import('./slices.js').Slice[]} opening
 */
export const isWholeDocument = (opening) => opening.length > 0 && opening.at(-1).kind !== 'preview';

/** The start-up marks made so far: each is made once, and looked up on every slice. */
const firstMarks = new Set();

/** Marks the first time something happens, for the start-up timeline. */
function markFirst(name) {
  if (firstMarks.has(name)) return;
  firstMarks.add(name);
  performance.mark(name);
}

function spawnParseWorker() {
  return new Worker(new URL('./parse_worker.js', import.meta.url), { type: 'module' });
}

/** A queue of worker messages read as an async iterator of slices. */
class SliceStream {
  /** @param {import('./slices.js').Slice[]} opening the slices it starts with (`renderOpening`) */
  constructor(opening) {
    this.slices = [...opening];
    this.waiting = null;
    this.finished = isWholeDocument(opening);
    this.failure = null;
    /**
     * Settles once the reader has taken the first slice, the worker has no
     * first screen for it, or another render replaced it.
     */
    this.restWanted = new Promise((resolve) => (this.wantRest = resolve));
  }

  get working() {
    return !this.finished && !this.failure;
  }

  /** Whether a slice is at hand: the next one taken comes without a wait. */
  get hasSlice() {
    return this.slices.length > 0;
  }

  push(message) {
    if (message.slice) this.slices.push(message.slice);
    else if (message.done) this.finished = true;
    else this.failure = new Error(message.error);
    this.#wake();
  }

  fail(failure) {
    this.failure = failure;
    this.#wake();
  }

  #wake() {
    const waiting = this.waiting;
    this.waiting = null;
    waiting?.();
  }

  async *[Symbol.asyncIterator]() {
    for (;;) {
      if (this.slices.length > 0) {
        yield this.slices.shift();
        // The reader asks for more than the slice it took.
        this.wantRest();
      } else if (this.failure) throw this.failure;
      else if (this.finished) return;
      else await new Promise((resolve) => (this.waiting = resolve));
    }
  }
}

export class WorkerSliceSource {
  /** @param {() => Worker} [spawn] */
  constructor(spawn = spawnParseWorker) {
    this.spawn = spawn;
    this.worker = null;
    this.nextId = 0;
    /** @type {{id: number, text: string, stream: SliceStream, start?: string} | null} */
    this.pending = null;
    /** @type {{text: string, stream: SliceStream} | null} */
    this.early = null;
    this.recycling = null;
  }

  /**
   * Starts the worker and has it build its engine, so the first document does
   * not wait for either.
   * @param {string} [like] a text whose languages and math it loads as well
   */
  warm(like = '') {
    this.worker ??= this.#startWorker();
    this.worker.postMessage({ id: 0, like });
  }

  /**
   * Starts rendering a text the page will ask for soon (the first document,
   * read while the page is still loading), so its render() finds the work
   * under way, begun as soon as the worker was up.
   * @param {string} text
   * @param {{preview?: boolean}} [options] those the page will ask with
   * @param {import('./slices.js').Slice[]} [opening] as `render` takes it
   */
  renderEarly(text, options = {}, opening = []) {
    const stream = this.render(text, options, opening);
    this.early = { text, preview: options.preview !== false, stream };
  }

  /**
   * As `renderEarly`, for a text the page may ask for (a file being written,
   * as it is so far), unless the worker is busy with another (that work is
   * never given up for a guess) or the text is too long to be done in time.
   * @param {string} text
   * @param {{preview?: boolean}} [options]
   */
  renderAhead(text, options = {}) {
    if (this.#aheadFits(text.length)) this.renderEarly(text, options);
  }

  /**
   * Whether a text as long as the last one would be rendered ahead now: a
   * page need not read a file being written only to have it dropped.
   */
  rendersAhead() {
    return this.#aheadFits(this.pending?.text.length ?? 0);
  }

  #aheadFits(length) {
    return length <= AHEAD_MOST_CHARS && !this.pending?.stream.working;
  }

  /**
   * Starts rendering the first screen of a long text from its start, which
   * the host hands over while the page still fetches the rest, as if the
   * rest defined no references or notes; the render of a text that begins
   * with it and shows that it defines none takes that first screen. The
   * worker is never given up for it.
   * @param {string} start the text's start, to a line's end
   */
  renderStart(start) {
    if (this.pending?.stream.working) return;
    clearTimeout(this.recycling);
    this.worker ??= this.#startWorker();
    this.nextId += 1;
    this.pending = { id: this.nextId, text: start, stream: new SliceStream([]), start };
    this.worker.postMessage({ id: this.nextId, start, definitions: '' });
  }

  /**
   * @param {string} text
   * @param {{preview?: boolean}} [options] as `renderSlices` takes them
   * @param {import('./slices.js').Slice[]} [opening] the slices the text opens
   *   with, rendered already (`renderOpening`): the worker renders only what
   *   follows them, and nothing when they are the whole text
   * @returns {AsyncIterable<import('./slices.js').Slice>}
   */
  render(text, options = {}, opening = []) {
    const early = this.early;
    this.early = null;
    const earlyFits = early?.text === text && early.preview === (options.preview !== false);
    if (earlyFits && this.pending?.stream === early.stream && !early.stream.failure) return early.stream;
    const fromStart = this.#takeStartRender(text, options, opening);
    if (fromStart) return fromStart;
    if (this.pending?.stream.working) this.#replaceWorker();
    clearTimeout(this.recycling);
    this.nextId += 1;
    // A hand-over of parts still waiting for the page ends: its render is given up.
    this.pending?.stream.wantRest();
    const stream = new SliceStream(opening);
    this.pending = { id: this.nextId, text, stream };
    if (opening.length > 0) {
      // Tells tests and benchmarks that the document opened with slices the host rendered.
      performance.mark('varnu:opening');
      markFirst('varnu:first-slice');
    }
    if (stream.finished) return stream;
    this.worker ??= this.#startWorker();
    if (opening.length > 0) {
      const following = { ...options, shown: opening[0].html };
      if (text.length > OPENING_AT_ONCE_CHARS) this.#handOverInParts(this.nextId, text, following);
      else this.worker.postMessage({ id: this.nextId, text, options: following });
    } else if (this.#takesStartFirst(text, options)) {
      this.worker.postMessage({ id: this.nextId, ...startOf(text) });
      this.#handOverInParts(this.nextId, text, options);
    } else {
      this.worker.postMessage({ id: this.nextId, text, options });
    }
    return this.pending.stream;
  }

  /**
   * The render `renderStart` began, carried on with the whole of `text`, if
   * `text` bears its first screen out: it begins with that start and defines
   * nothing further on. Otherwise null, and that render is left behind.
   * @returns {SliceStream | null}
   */
  #takeStartRender(text, options, opening) {
    const start = this.pending?.start;
    if (start === undefined) return null;
    this.pending.start = undefined;
    if (opening.length > 0 || !this.#takesStartFirst(text, options) || !text.startsWith(start)
      || definitionLines(text, start.length) !== '') {
      // Its first screen is left to the worker, which renders that before this one.
      this.pending = null;
      return null;
    }
    this.pending.text = text;
    this.#handOverInParts(this.pending.id, text, options);
    return this.pending.stream;
  }

  #takesStartFirst(text, options) {
    return text.length > STARTS_FIRST_CHARS && options.preview !== false;
  }

  /**
   * Posts `text` in parts once the page has taken its first screen (rendered
   * from its start, or by the host), so that screen is not held up, each in a
   * task of its own, the last with the options; the worker joins them. Stops
   * once another render replaced this one.
   */
  async #handOverInParts(id, text, options) {
    const worker = this.worker;
    await this.pending.stream.restWanted;
    for (let at = 0; at < text.length; at += PART_CHARS) {
      await nextTask();
      if (this.worker !== worker || this.pending?.id !== id) return;
      const part = text.slice(at, at + PART_CHARS);
      worker.postMessage(at + PART_CHARS < text.length ? { id, part } : { id, text: part, options });
    }
  }

  /** Replaces the worker with a fresh one once it has idled for a while after `text`. */
  #recycleLater(text) {
    clearTimeout(this.recycling);
    this.recycling = setTimeout(() => {
      if (this.pending?.stream.working || this.early) return;
      this.#replaceWorker();
      this.warm(text.slice(0, RECYCLE_WARM_CHARS));
    }, RECYCLE_AFTER_MS);
  }

  #startWorker() {
    const worker = this.spawn();
    worker.addEventListener('message', ({ data }) => {
      // The worker's marks (its start, which chunks it loaded) go on the page's timeline, at their times.
      for (const { name, at } of data.marks ?? []) performance.mark(name, { startTime: Math.max(0, at - performance.timeOrigin) });
      if (data.id === 0 && data.done) markFirst('varnu:worker-warm');
      if (this.pending?.id !== data.id) return;
      if (data.noFirstScreen) {
        this.pending.stream.wantRest();
        return;
      }
      if (data.slice) markFirst('varnu:first-slice');
      this.pending.stream.push(data);
      if (data.done) this.#recycleLater(this.pending.text);
    });
    worker.addEventListener('error', (event) => {
      event.preventDefault?.();
      this.pending?.stream.fail(new Error(event.message || 'The document could not be rendered'));
      this.#replaceWorker();
    });
    return worker;
  }

  #replaceWorker() {
    this.worker?.terminate();
    this.worker = null;
  }
}
