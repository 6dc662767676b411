// The reader page's content root: loads, reloads at the same reading place,
// empty states, and link targets.
import { dirname, resolvePath } from '../shared/paths.js';
import { BlockGrouper, BlockList, GROUP_CLASS, blockGroups, documentBlocks } from './block_groups.js';
import { diffBlocks, signatureKeeping } from './block_changes.js';
import { unfold } from './folds.js';
import { loadCommonFaces, loadTextFaces } from './fonts.js';
import { readyFormulas } from './formula_readying.js';
import { GroupLayout } from './group_layout.js';
import { findFragment } from './fragments.js';
import { prepareDiagrams, renderDiagrams } from './render/diagrams.js';
import { fragmentSteps, inOneStep, screenSteps, toFragment } from './render/page_fragment.js';
import { warmSanitizer } from './render/sanitize.js';
import { spanNodes } from './node_span.js';
import { patchSlices, planReuse, worthPatching } from './slice_reuse.js';
import { TaskBudget, afterNextFrame, nextTask, whileWaiting } from './task_budget.js';

/** The page's work on slices per task, so keys and frames are never held up for long. */
export const SLICE_BUDGET_MS = 12;
/**
 * The same while the view rests and what comes in goes where the engine does
 * not lay it out (a far wrapper, or off the page for a reload): a long document
 * then comes in with fewer frames between its pieces, and a key still waits at
 * most this long. It leaves room for a garbage collection within a task
 * and the piece it lands in: the page collects about once a second while a
 * long document comes in, pausing 15-30 ms. Longer tasks bring the whole in
 * only a little sooner (at 24 ms about 4%, with tasks of 55 ms where this
 * gives 43). What the engine lays out as it comes
 * keeps the short tasks, as the frame after each lays out all that the task
 * put in.
 */
export const RESTING_SLICE_BUDGET_MS = 16;
/**
 * How much of what the engine lays out as soon as it is in comes per step, per
 * pixel of the viewport's height, in the characters of running text that
 * `textWeight` counts: text fills about 2.5 a pixel, so a step is a little
 * over a screen, and its layout and paint fit a frame.
 */
const SCREEN_TEXT_PER_PIXEL = 3.2;
/** Room above an element scrolled to, the same as the headings' scroll margin. */
const CLEARANCE = 24;
const IMAGE_WAIT_MS = 500;
const SIGNATURE_LENGTH = 60;
/** How near the bottom the view must be for a reload to keep it at the bottom. */
const FOLLOW_SLACK = 4;

/**
 * @typedef {{top: number, readonly max: number}} ScrollTarget
 * @typedef {{sig: string, top: number}} BlockMark
 * @typedef {{index: number, sig: string, offset: number, ratio: number}} ReadingAnchor
 * @typedef {{hash?: string, top?: number}} LoadOptions
 * @typedef {{changed: number[], removed: number[]}} BlockChanges
 */

/**
 * The document's top-level blocks, in document order, through the wrappers:
 * everything that measures or marks blocks reads them here.
 * @returns {Element[]}
 */
export const topBlocks = documentBlocks;

/**
 * @typedef {{readonly length: number, at(index: number): BlockMark | undefined}} BlockMarks
 *   marks by index from 0, as an array of them reads with `at`
 */

/**
 * One mark per top-level block under `root`, in document order. A mark is
 * made when first asked for, and its signature and top when first read, so a
 * long document costs only the blocks used (see `BlockList`). With a group
 * layout, `top` inside a wrapper the engine skips is the wrapper's top, and
 * `exactTop()` lays that wrapper out to measure the block.
 * @param {Element} root
 * @param {number} scrollTop
 * @param {GroupLayout} [layout]
 * @returns {BlockMarks}
 */
export function blockMarks(root, scrollTop, layout) {
  const blocks = new BlockList(root);
  /** @type {Map<number, BlockMark>} */
  const made = new Map();
  const markOf = (element) => {
    let sig;
    let top;
    const mark = {
      get sig() {
        sig ??= `${element.tagName}:${element.textContent.trim().slice(0, SIGNATURE_LENGTH)}`;
        return sig;
      },
      get top() {
        top ??= layout ? layout.roughTopOf(element) : element.getBoundingClientRect().top + scrollTop;
        return top;
      },
    };
    Object.defineProperty(mark, 'exactTop', {
      value: () => {
        if (!layout) return mark.top;
        layout.reveal(element);
        return element.getBoundingClientRect().top + layout.target.top;
      },
    });
    return mark;
  };
  const at = (index) => {
    let mark = made.get(index);
    if (mark === undefined) {
      const element = blocks.at(index);
      if (element === undefined) return undefined;
      mark = markOf(element);
      made.set(index, mark);
    }
    return mark;
  };
  return { length: blocks.length, at };
}

/**
 * The block at the top of the viewport (the first one while the padding above
 * it shows) and how far into it the viewport starts. Tops grow in document
 * order, so a binary search measures only a few blocks.
 * @param {BlockMarks} marks
 * @returns {ReadingAnchor}
 */
export function captureAnchor(marks, top, max) {
  let index = marks.length > 0 ? 0 : -1;
  for (let low = 0, high = marks.length - 1; low <= high; ) {
    const middle = (low + high) >> 1;
    if (marks.at(middle).top <= top) {
      index = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  const mark = marks.at(index);
  return {
    index,
    sig: mark?.sig ?? '',
    offset: mark ? top - mark.top : 0,
    ratio: max > 0 ? top / max : 0,
  };
}

/**
 * The scroll top for `anchor` over new marks: the same block by signature
 * (nearest the old position, earlier on ties), else the block at the old
 * position, else the old ratio.
 * @param {ReadingAnchor} anchor
 * @param {BlockMarks} marks
 * @returns {number}
 */
export function restoreAnchor(anchor, marks, max) {
  let chosen = nearestWithSignature(marks, anchor.index, anchor.sig);
  if (chosen < 0 && anchor.index >= 0 && anchor.index < marks.length) chosen = anchor.index;
  if (chosen < 0) return Math.min(Math.max(anchor.ratio * max, 0), max);
  const mark = marks.at(chosen);
  return Math.min(Math.max((mark.exactTop?.() ?? mark.top) + anchor.offset, 0), max);
}

/** The mark with `sig` nearest to `index`, the earlier on a tie; -1 for none. */
function nearestWithSignature(marks, index, sig) {
  for (let distance = 0; index - distance >= 0 || index + distance < marks.length; distance += 1) {
    for (const i of distance === 0 ? [index] : [index - distance, index + distance]) {
      if (i >= 0 && i < marks.length && marks.at(i).sig === sig) return i;
    }
  }
  return -1;
}

/**
 * Whether a reload that changes the largest scroll top from `max` to
 * `newMax` keeps the view at the bottom: it was there (within 4 px) and the
 * document grew, as `tail -f` follows a growing file.
 */
export function followsBottom(top, max, newMax) {
  return max - top <= FOLLOW_SLACK && newMax > max;
}

/**
 * The welcome state without a message, the error state with one.
 * @param {Element} root
 * @param {string} platform "macos" or "linux"
 * @param {string} [message]
 */
export function showEmptyState(root, platform, message) {
  const shortcut = platform === 'macos' ? '⌘O' : 'Ctrl+O';
  const [text, hint] = message
    ? [message, `Drop another markdown file here, or press ${shortcut} to choose one.`]
    : ['Drop a markdown file here', `or press ${shortcut} to choose one`];
  const doc = root.ownerDocument;
  const box = doc.createElement('div');
  box.className = 'empty';
  const first = doc.createElement('p');
  first.textContent = text;
  const second = doc.createElement('p');
  second.className = 'empty-hint';
  second.textContent = hint;
  box.append(first, second);
  root.replaceChildren(box);
}

/**
 * Completes when every one of `images` has loaded or failed, or after 500 ms.
 * @param {Iterable<HTMLImageElement>} images
 */
export function waitForImages(images) {
  const pending = [...images].filter((img) => !img.complete);
  if (pending.length === 0) return Promise.resolve();
  return new Promise((resolve) => {
    let left = pending.length;
    const timer = setTimeout(resolve, IMAGE_WAIT_MS);
    for (const img of pending) {
      const finished = () => {
        img.removeEventListener('load', finished);
        img.removeEventListener('error', finished);
        left -= 1;
        if (left === 0) {
          clearTimeout(timer);
          resolve();
        }
      };
      img.addEventListener('load', finished);
      img.addEventListener('error', finished);
    }
  });
}

function fileName(path) {
  return path.slice(path.lastIndexOf('/') + 1);
}

function failureText(failure) {
  return failure instanceof Error ? failure.message : String(failure);
}

function ignore() {}

/** What `#prepare` gives a load or reload that another overtook. */
const OVERTAKEN = { content: null, swap: ignore };

export class DocumentView {
  /**
   * @param {import('../shared/shell.js').Shell} shell
   * @param {Element} root the content root
   * @param {ScrollTarget} target
   * @param {{render(text: string): AsyncIterable<import('./render/slices.js').Slice>,
   *   renderAhead(text: string, options: object): void, rendersAhead(): boolean}} slices
   *   renders a document's text to slices of HTML (as `WorkerSliceSource`)
   * @param {{activity?: import('./reader_activity.js').ReaderActivity}} [options] whether the
   *   reader has left the view at rest; without one it never has
   */
  constructor(shell, root, target, slices, { activity = null } = {}) {
    this.shell = shell;
    this.root = root;
    this.target = target;
    this.slices = slices;
    /** @type {{options: LoadOptions, generation: number, top: number, found: boolean} | null} */
    this.placement = null;
    /** @type {string | null} */
    this.current = null;
    // Every load and every rendering reload pass takes a new number; async
    // work that finds the number moved on drops its result.
    this.generation = 0;
    this.opening = false;
    /** @type {Promise<void> | null} */
    this.reloading = null;
    this.dirty = false;
    /** @type {Promise<void>} */
    this.settled = Promise.resolve();
    /** @type {(isNewDocument: boolean) => void} */
    this.onReplace = ignore;
    /** @type {() => void} */
    this.onRender = ignore;
    /** @type {(delta: number) => void} told when the content moved under the view */
    this.onShift = ignore;
    /** @type {(changes: BlockChanges, blocks: Element[]) => void} after each reload's swap */
    this.onChanges = ignore;
    /** @type {string | null} a path that failed to load and is watched until it can be */
    this.awaited = null;
    this.layout = this.#createLayout();
    // Learns what slices cost across loads.
    this.activity = activity;
    /** @type {BlockGrouper | null} the wrappers of the document coming in, until it is all in */
    this.filling = null;
    /**
     * The end the reader went to while the document still comes in: the
     * largest scroll top as of the last slice in.
     * @type {{generation: number, max: number} | null}
     */
    this.endKept = null;
    this.budget = new TaskBudget(() => (this.#mayWorkLonger() ? RESTING_SLICE_BUDGET_MS : SLICE_BUDGET_MS));
    /** @type {import('./slice_reuse.js').ShownSlice[]} the shown document's slices, for a reload to keep */
    this.shown = [];
  }

  /** Whether the view rests and what comes in next goes where the engine does not lay it out. */
  #mayWorkLonger() {
    if (this.activity?.rests() !== true) return false;
    const group = this.filling?.group;
    return !group || this.layout.keepsFar(group);
  }

  #createLayout() {
    return new GroupLayout(this.target, (delta) => this.onShift(delta));
  }

  /** Marks for the shown content's blocks (see `blockMarks`). */
  marks() {
    return blockMarks(this.root, this.target.top, this.layout);
  }

  /** Lays out the document's end, so the largest scroll top is exact. */
  #revealEnd() {
    const last = blockGroups(this.root).at(-1)?.lastElementChild;
    if (last) this.layout.reveal(last);
  }

  /**
   * Lays out the document's end for a jump there. While the rest of the
   * document still comes in, the view keeps to the end as it grows, unless
   * the reader has moved off it.
   */
  keepToEnd() {
    this.#revealEnd();
    this.endKept = this.filling ? { generation: this.generation, max: this.target.max } : null;
  }

  /** Makes the whole of what is selected show, so that a copy of it holds all of it. */
  showSelection() {
    const selection = this.root.ownerDocument.getSelection();
    for (let i = 0; i < (selection?.rangeCount ?? 0); i += 1) this.layout.bringNear(selection.getRangeAt(i));
  }

  /** Makes the whole document show, so that selecting all takes all of it. */
  showAll() {
    this.layout.bringNear();
  }

  /** The top of `element` as `topOf` gives it, without laying out a skipped wrapper: that wrapper's top. */
  roughTopOf(element) {
    return Math.max(0, this.layout.roughTopOf(element) - CLEARANCE);
  }

  get path() {
    return this.current;
  }

  get isOpening() {
    return this.opening;
  }

  /**
   * Shows the document at `path`, or the error state when it cannot be read
   * or rendered; never rejects.
   * @param {string} path
   * @param {LoadOptions} [options]
   */
  async load(path, options = {}) {
    // A document opening is watched: its first screen comes in short tasks.
    this.activity?.note();
    this.generation += 1;
    const generation = this.generation;
    this.opening = true;
    this.dirty = false;
    this.awaited = null;
    // A document opened without a place to go returns to where it was last read.
    const remembered =
      !options.hash && options.top === undefined
        ? this.shell.readingPosition(path).catch(() => null)
        : Promise.resolve(null);
    const atTop = options.hash || options.top ? Promise.resolve(false) : remembered.then((anchor) => !anchor);
    let swap;
    let place;
    let searchRestForDiagrams = ignore;
    let read = false;
    // The faces every text is set in start loading while it is read (a long
    // one takes a while to come); the text's own faces, these among them, are
    // waited for once it is in.
    loadCommonFaces(this.root.ownerDocument.documentElement);
    try {
      // A very long text's first screen is rendered from its start while the rest comes.
      const reading = this.shell.readMarkdown(path, (start) => this.slices.renderStart(start));
      // The page's first sanitising is slow: a text that takes a while to
      // come finds the sanitiser warmed meanwhile.
      whileWaiting(reading, () => warmSanitizer(this.root.ownerDocument.defaultView));
      const text = await reading;
      read = true;
      if (generation !== this.generation) return;
      // The text goes to the parse worker first; its faces load while it renders, and both
      // must be done before layout.
      const slices = this.slices.render(text);
      const doc = this.root.ownerDocument;
      const faces = loadTextFaces(doc.documentElement, text);
      searchRestForDiagrams = prepareDiagrams(doc, text);
      // Whichever of the two comes last, the first screen goes in in its task.
      let sanitisedLast = false;
      const prepared = this.#prepare(path, slices, generation, true, atTop).then((made) => {
        sanitisedLast = true;
        return made;
      });
      const facesIn = faces.then(() => {
        sanitisedLast = false;
      });
      const [{ content, swap: swapIn }] = await Promise.all([prepared, facesIn]);
      swap = swapIn;
      place = { ...options, anchor: await remembered };
      if (generation !== this.generation) return;
      const readied = readyFormulas(content, this.root.parentElement);
      // The first screen goes in in a task of its own, as its layout and first
      // paint follow it: the faces' arrival is one, sanitising or readying took one already.
      if ((sanitisedLast || readied) && !(await this.#nextTask(generation))) return;
    } catch (failure) {
      if (generation !== this.generation) return;
      this.opening = false;
      this.onReplace(true);
      this.settled = Promise.resolve();
      this.current = null;
      showEmptyState(this.root, this.shell.platform, failureText(failure));
      // A file that does not exist yet (or cannot be read or rendered yet) is
      // loaded once it changes.
      this.awaited = path;
      const watching = this.shell.awaitFile(path);
      if (read) watching.catch(ignore);
      else watching.then(() => this.#loadIfReadableNow(path, generation), ignore);
      return;
    }
    this.opening = false;
    this.current = path;
    this.onReplace(true);
    swap();
    this.shell.setTitle(fileName(path)).catch(ignore);
    this.shell.watchFile(path).catch(ignore);
    afterNextFrame(this.root.ownerDocument.defaultView).then(() => {
      if (generation === this.generation) searchRestForDiagrams();
    });

    const placement = { options: place, generation, top: this.#position(place), found: this.anchor(place.hash) !== null };
    this.placement = placement;
    // Late images, diagrams and further slices move things.
    if (place.hash || place.top || place.anchor) this.settled.then(() => this.#keepPlacement(placement));
  }

  /** Places the view again as a load asked, unless the reader has moved since. */
  #keepPlacement(placement) {
    if (placement.generation !== this.generation || this.target.top !== placement.top) return;
    placement.top = this.#position(placement.options);
  }

  /**
   * Asked before a slice goes in; returns what to do once it is in. A hash
   * target in a later slice is reached as soon as it is in; a reader at the
   * end stays there.
   * @returns {() => void}
   */
  #arrival() {
    const atEnd = this.#atKeptEnd();
    return () => {
      this.#keepEnd(atEnd);
      const placement = this.placement;
      if (!placement?.options.hash || placement.found || !this.anchor(placement.options.hash)) return;
      placement.found = true;
      this.#keepPlacement(placement);
    };
  }

  /**
   * Reads and renders the shown document again; notifications during a pass
   * coalesce into one more pass.
   * @returns {Promise<void>}
   */
  reload() {
    if (!this.opening && this.current === null && this.awaited !== null) return this.load(this.awaited);
    if (this.opening || this.current === null) return Promise.resolve();
    if (this.reloading) {
      this.dirty = true;
      return this.reloading;
    }
    this.reloading = this.#runReloads().finally(() => {
      this.reloading = null;
    });
    return this.reloading;
  }

  /**
   * The shown file is being written: what it holds so far is rendered ahead,
   * so that the reload after the writes, finding the same text, has its slices
   * at once. Never while the document is still opening or reloading.
   */
  renderAhead() {
    const path = this.current;
    const idle = () => this.current === path && !this.opening && !this.reloading;
    if (path === null || !idle() || !this.slices.rendersAhead()) return;
    this.shell.readMarkdown(path).then((text) => {
      if (idle()) this.slices.renderAhead(text, { preview: false });
    }, ignore);
  }

  refreshDiagrams() {
    renderDiagrams(this.root);
  }

  /** @returns {Element | null} the element that the fragment `id` names */
  anchor(id) {
    return findFragment(this.root, id);
  }

  /**
   * The scroll top that puts `element` 24 px below the top of the viewport;
   * any <details> that folds it away is opened and its wrapper is laid out
   * first, so the answer is exact and the element shows there.
   */
  topOf(element) {
    unfold(element);
    this.layout.reveal(element);
    return Math.max(0, element.getBoundingClientRect().top + this.target.top - CLEARANCE);
  }

  /**
   * A destination for the scroller, asked again on every frame: `topOf`
   * `element` as content moves, through `aim`. Once the element has left the
   * page (a find's match unwrapped as the find bar closes, a block a reload
   * replaced), it stays where the element last was: a detached element
   * measures at the viewport's top.
   * @param {Element} element
   * @param {(top: number) => number} [aim]
   * @returns {() => number}
   */
  goalOf(element, aim = (top) => top) {
    let last = null;
    return () => {
      if (last === null || element.isConnected) last = aim(this.topOf(element));
      return last;
    };
  }

  /**
   * Loads an awaited file that appeared between the failed read and the
   * start of its watch, which saw nothing of it. One read, never a loop.
   */
  async #loadIfReadableNow(path, generation) {
    try {
      await this.shell.readMarkdown(path);
    } catch {
      return;
    }
    if (generation === this.generation && this.awaited === path) await this.load(path);
  }

  /** @returns {number} the scroll top that resulted (the target clamps) */
  #position({ hash, top, anchor }) {
    const element = this.anchor(hash);
    if (element) this.target.top = this.topOf(element);
    else if (anchor) this.#restore(anchor);
    else this.target.top = top ?? 0;
    return this.target.top;
  }

  async #runReloads() {
    do {
      this.dirty = false;
      await this.#reloadPass();
    } while (this.dirty);
  }

  async #reloadPass() {
    const path = this.current;
    if (path === null || this.opening) return;
    const before = this.generation;
    let text;
    try {
      text = await this.shell.readMarkdown(path);
    } catch {
      return; // The old content stays; the next change tries again.
    }
    if (before !== this.generation) return;
    this.generation += 1;
    const generation = this.generation;
    const swap = await this.#prepareReload(path, text, generation);
    if (generation !== this.generation) return;

    const { top, max } = this.target;
    const previous = topBlocks(this.root);
    const anchor = captureAnchor(this.marks(), top, max);
    const anchorBlock = previous[anchor.index];
    this.onReplace(false);
    const kept = swap();
    // The block read at the top, when it stayed, is found as itself.
    const restore = () => (anchorBlock?.isConnected ? this.#restoreTo(anchorBlock, anchor.offset) : this.#restore(anchor));
    const place = () => (followsBottom(top, max, this.target.max) ? this.#toBottom() : restore());
    const placed = place();
    // Marked in a task of their own, once the new version is painted: the
    // swap's task stays short, and drawing reads the layout placing made.
    await nextTask();
    if (generation !== this.generation) return;
    const blocks = topBlocks(this.root);
    const signature = signatureKeeping(new Set(kept.flatMap(spanNodes)));
    this.onChanges(diffBlocks(previous.map(signature), blocks.map(signature)), blocks);
    await this.settled;
    if (generation === this.generation && this.target.top === placed) place();
  }

  /**
   * Whether the view is at the end that is kept, before more comes in: at the
   * end as of the slice before, or where the jump there has landed since,
   * even if the end moved up meanwhile (an estimated height turning real).
   */
  #atKeptEnd() {
    const kept = this.endKept;
    if (kept?.generation !== this.generation) {
      this.endKept = null;
      return false;
    }
    return this.target.top >= Math.min(kept.max, this.target.max) - 1;
  }

  /** Once a slice is in: a view at the kept end goes to the new end. */
  #keepEnd(atEnd) {
    if (!this.endKept) return;
    if (atEnd) this.#toBottom();
    this.endKept.max = this.target.max;
  }

  #restore(anchor) {
    this.target.top = restoreAnchor(anchor, this.marks(), this.target.max);
    return this.target.top;
  }

  #restoreTo(block, offset) {
    this.layout.reveal(block);
    const top = block.getBoundingClientRect().top + this.target.top + offset;
    this.target.top = Math.min(Math.max(top, 0), this.target.max);
    return this.target.top;
  }

  #toBottom() {
    this.#revealEnd();
    this.target.top = this.target.max;
    return this.target.top;
  }

  /**
   * @returns {{whole: (html: string) => DocumentFragment,
   *   inSteps: (html: string) => Generator<import('./render/page_fragment.js').FragmentStep>,
   *   inScreens: (html: string) => Generator<import('./render/page_fragment.js').FragmentStep>,
   *   screenText: number}}
   *   sanitisers of a slice of the document at `path`: at once, in steps, or in steps of `screenText`
   */
  #sanitizersFor(path) {
    const directory = dirname(path);
    const resolveImage = (source) => this.shell.imageUrl(resolvePath(directory, source));
    const win = this.root.ownerDocument.defaultView;
    const screenText = SCREEN_TEXT_PER_PIXEL * win.innerHeight;
    return {
      whole: (html) => toFragment(html, resolveImage, win),
      inSteps: (html) => fragmentSteps(html, resolveImage, win),
      inScreens: (html) => screenSteps(html, resolveImage, win, screenText),
      screenText,
    };
  }

  /**
   * Ends the task and starts the next with a fresh budget, once `turn` has
   * come; false when overtaken meanwhile.
   */
  async #nextTask(generation, turn = nextTask) {
    await turn();
    this.budget.begin();
    return generation === this.generation;
  }

  /**
   * Renders a reload's new version off the page, sanitising only the slices
   * the shown version does not have, and returns the swap that puts it in:
   * in place, keeping the slices that stayed, when they are most of it. The
   * swap returns the slices it kept.
   * @returns {Promise<() => import('./slice_reuse.js').ShownSlice[]>}
   */
  async #prepareReload(path, text, generation) {
    const { whole } = this.#sanitizersFor(path);
    const shown = this.shown;
    const known = new Set(shown.map((slice) => slice.html));
    const htmls = [];
    /** @type {Map<number, DocumentFragment>} */
    const fragments = new Map();
    const budget = this.budget;
    budget.begin();
    /** Sanitises new slice `j` within the page's budget per task; false when overtaken. */
    const sanitizeInTurn = async (j) => {
      const html = htmls[j];
      if (!budget.fits(html.length) && !(await this.#nextTask(generation))) return false;
      budget.spend(html.length, () => fragments.set(j, whole(html)));
      return true;
    };

    // Slices the shown version lacks are sanitised while the others arrive.
    for await (const slice of this.slices.render(text, { preview: false })) {
      if (generation !== this.generation) return ignore;
      const j = htmls.push(slice.html) - 1;
      if (!known.has(slice.html) && !(await sanitizeInTurn(j))) return ignore;
    }
    const plan = planReuse(shown.map((slice) => slice.html), htmls);
    if (!worthPatching(shown, plan, htmls)) {
      const slices = htmls.map((html, j) => ({ kind: 'slice', html, fragment: fragments.get(j) }));
      const { swap } = await this.#prepare(path, slices[Symbol.iterator](), generation, false);
      return () => {
        swap();
        return [];
      };
    }
    for (let j = 0; j < htmls.length; j += 1) {
      if (plan[j] < 0 && !fragments.has(j) && !(await sanitizeInTurn(j))) return ignore;
    }
    return () => {
      this.shown = patchSlices(shown, plan, htmls, (j) => fragments.get(j), this.layout);
      this.settled = (async () => {
        this.onRender();
        // What the whole document is searched for waits for the next task.
        await nextTask();
        if (generation !== this.generation) return;
        const images = this.root.getElementsByTagName('img');
        await Promise.all([renderDiagrams(this.root, { undrawnOnly: true }), waitForImages(images)]);
      })();
      return plan.flatMap((index) => (index < 0 ? [] : [shown[index]]));
    };
  }

  /**
   * Renders the first slice (every slice for a reload) off the page and
   * returns what it rendered with the swap that puts it in.
   * @param {Iterator<import('./render/slices.js').Slice & {fragment?: DocumentFragment}> |
   *   AsyncIterable<import('./render/slices.js').Slice>} source the slices; one already sanitised has its fragment
   * @param {Promise<boolean>} [atTop] whether a new document shows from its top
   * @returns {Promise<{content: ParentNode | null, swap: () => void}>} no content when overtaken
   */
  async #prepare(path, source, generation, isNewDocument, atTop = Promise.resolve(false)) {
    const { inSteps, inScreens, screenText } = this.#sanitizersFor(path);
    const doc = this.root.ownerDocument;
    const slices = source[Symbol.asyncIterator]?.() ?? source;
    const layout = this.#createLayout();
    layout.startEstimate(this.layout.estimate());
    const grouper = new BlockGrouper(doc.createDocumentFragment(), (group, size) => layout.track(group, size));
    if (isNewDocument) this.filling = grouper;
    /** @type {import('./slice_reuse.js').ShownSlice[]} */
    const shown = [];
    let hasMermaid = false;
    // Found as they go in: a search of the whole page for them takes long in a long document.
    /** @type {HTMLImageElement[]} */
    const images = [];

    /**
     * Whether the slice holds the first screen, is longer than a step, and goes
     * where the engine lays it out as soon as it is in (the first wrapper of a
     * document shown from its top). Later slices come whole, as they are
     * mostly below the screen: smaller steps would only take more frames. A
     * slice too large for one step (one huge table, list or code block) keeps
     * its own steps: screens of it would lay the whole block out again each frame.
     */
    const laysOut = (slice) => (shown.length === 0 || slice.replacesPreview) && !slice.fragment
      && slice.html.length > screenText && inOneStep(slice.html) && grouper.landsInFirstGroup(slice.html.length);

    /**
     * Puts the slice in one step per turn of this generator, and records it as
     * shown once it is all in. With `laidOut`, the steps are a little over a
     * screen each, and a turn yields true once its step reached a wrapper,
     * before the next step is sanitised: the task ends there, so that the
     * engine lays out and paints one step at a time. The slice's markup then
     * counts whole with its first step, so the wrappers fill as they would with
     * the slice at once.
     */
    function* place(slice, laidOut = false) {
      const steps = slice.fragment
        ? [{ fragment: slice.fragment, into: null, share: 1 }]
        : (laidOut ? inScreens : inSteps)(slice.html);
      /** @type {import('./node_span.js').NodeSpan} */
      const span = { first: null, last: null };
      let replacing = slice.replacesPreview;
      let counted = false;
      /** @returns {boolean} whether the step's nodes went into a wrapper */
      const put = ({ fragment, into, share }) => {
        if (!fragment) return false;
        hasMermaid ||= fragment.querySelector('pre.mermaid') !== null;
        images.push(...fragment.querySelectorAll('img'));
        layout.trackParts(fragment);
        if (into) {
          into.append(fragment);
          const size = Math.round(slice.html.length * share);
          if (!laidOut && size > 0) grouper.grow(size);
          return into.closest(`.${GROUP_CLASS}`) !== null;
        }
        const size = laidOut ? slice.html.length : Math.round(slice.html.length * share);
        span.first ??= fragment.firstChild;
        span.last = fragment.lastChild ?? span.last;
        // A preview is always the first slice; what replaces it takes its place.
        if (replacing) grouper.replace(shown[0], fragment, size);
        else if (laidOut && counted) grouper.extend(fragment);
        else grouper.append(fragment, size);
        replacing = false;
        counted = true;
        return true;
      };
      let further = false;
      for (const step of steps) {
        if (further && !laidOut) yield false;
        further = true;
        const reached = put(step);
        if (laidOut) yield reached;
      }
      const record = { html: slice.html, ...span };
      if (slice.replacesPreview) shown[0] = record;
      else shown.push(record);
    }

    const budget = this.budget;
    const nextTask = () => this.#nextTask(generation);
    /**
     * Takes the rest of a slice's steps, each task as full as the budget allows
     * or until a step ends it; false when overtaken.
     */
    const finish = async (placing) => {
      let endsTask = false;
      for (let done = false; !done; ) {
        if ((endsTask || budget.usedUp()) && !(await nextTask())) return false;
        budget.fill(() => {
          ({ done, value: endsTask } = placing.next());
        });
      }
      return true;
    };

    /**
     * @param {() => () => void} arrival asked before each slice goes in, for what to do once it is in
     * @returns {Promise<boolean>} false when overtaken
     */
    const takeRest = async (arrival) => {
      budget.begin();
      for (;;) {
        const next = await slices.next();
        if (generation !== this.generation) return false;
        if (next.done) return true;
        const slice = next.value;
        const size = slice.html.length;
        if (!budget.fits(size) && !(await nextTask())) return false;
        const laidOut = shownAsItComes && laysOut(slice);
        const arrived = arrival();
        if (!laidOut && (slice.fragment || inOneStep(slice.html))) {
          budget.spend(size, () => {
            place(slice).next();
            arrived();
          });
        } else {
          if (!(await finish(place(slice, laidOut)))) return false;
          arrived();
        }
      }
    };

    // The page's first sanitising is slow; it is done on a sample while the
    // worker renders. A slice already at hand (the host's opening) is
    // sanitised at once instead: warming first would only add the sample's time.
    budget.begin();
    if (isNewDocument && !source.hasSlice) warmSanitizer(doc.defaultView);
    const first = await slices.next();
    // Shown from its top, a new document comes in a couple of screens per frame while it fills the first wrapper.
    const shownAsItComes = isNewDocument && (await atTop);
    if (generation !== this.generation) return OVERTAKEN;
    const content = grouper.parent;
    // A new document shows once the first slice's first steps are in, and takes its other steps in place.
    let placing = first.done ? null : place(first.value, shownAsItComes && laysOut(first.value));
    let endsTask = false;
    while (placing && isNewDocument && !endsTask) {
      const step = placing.next();
      if (step.done) placing = null;
      else endsTask = step.value;
      // Parsing a long first slice takes tasks of its own before its first nodes are in.
      if (placing && !endsTask && budget.usedUp() && (content.hasChildNodes() || !(await nextTask()))) break;
    }
    if (!isNewDocument && ((placing && !(await finish(placing))) || !(await takeRest(() => ignore)))) return OVERTAKEN;

    const swap = () => {
      this.layout.reset();
      this.layout = layout;
      this.shown = shown;
      this.root.replaceChildren(content);
      grouper.parent = this.root;
      this.settled = (async () => {
        // The rest of a new document waits until the first screen has been drawn: a
        // window that shows with this document draws it sooner with the page idle.
        const drawn = () => afterNextFrame(this.root.ownerDocument.defaultView);
        if (isNewDocument && !(await this.#nextTask(generation, drawn))) return;
        if (placing && isNewDocument && !(await finish(placing))) return;
        if (isNewDocument && !(await takeRest(() => this.#arrival()))) return;
        if (this.filling === grouper) {
          this.filling = null;
          this.endKept = null;
        }
        if (generation !== this.generation) return;
        this.onRender();
        await Promise.all([hasMermaid && renderDiagrams(this.root), waitForImages(images)]);
      })();
    };
    return { content, swap };
  }
}
