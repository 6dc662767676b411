// The reader page's content root: loads, reloads at the same reading place,
// empty states, and link targets.
import GithubSlugger from 'github-slugger';
import { dirname, resolvePath } from '../shared/paths.js';
import { changeSignature, diffBlocks } from './block_changes.js';
import { findFragment } from './fragments.js';
import { splitChunks } from './render/chunks.js';
import { renderDiagrams } from './render/diagrams.js';
import { renderFragment } from './render/markdown.js';

/** Texts longer than this are rendered in pieces. */
export const LARGE_TEXT = 524288;
export const MIN_PIECE = 65536;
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
 * The document's top-level blocks, in document order: everything that
 * measures or marks blocks reads them here.
 * @returns {Element[]}
 */
export function topBlocks(root) {
  return Array.from(root.children);
}

/**
 * One mark per top-level block of `root`, in document order.
 * @returns {BlockMark[]}
 */
export function blockMarks(root, scrollTop) {
  return topBlocks(root).map((element) => ({
    sig: `${element.tagName}:${element.textContent.trim().slice(0, SIGNATURE_LENGTH)}`,
    top: element.getBoundingClientRect().top + scrollTop,
  }));
}

/**
 * The block at the top of the viewport (the first one while the padding above
 * it shows) and how far into it the viewport starts.
 * @returns {ReadingAnchor}
 */
export function captureAnchor(marks, top, max) {
  let index = marks.length > 0 ? 0 : -1;
  for (let i = 0; i < marks.length && marks[i].top <= top; i += 1) index = i;
  const mark = marks[index];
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
 * @returns {number}
 */
export function restoreAnchor(anchor, marks, max) {
  let chosen = -1;
  marks.forEach((mark, i) => {
    if (mark.sig !== anchor.sig) return;
    if (chosen < 0 || Math.abs(i - anchor.index) < Math.abs(chosen - anchor.index)) chosen = i;
  });
  if (chosen < 0 && anchor.index >= 0 && anchor.index < marks.length) chosen = anchor.index;
  const top = chosen >= 0 ? marks[chosen].top + anchor.offset : anchor.ratio * max;
  return Math.min(Math.max(top, 0), max);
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

/** Completes when every image under `root` has loaded or failed, or after 500 ms. */
export function waitForImages(root) {
  const pending = [...root.querySelectorAll('img')].filter((img) => !img.complete);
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

function nextTurn() {
  return new Promise((resolve) => setTimeout(resolve, 0));
}

function fileName(path) {
  return path.slice(path.lastIndexOf('/') + 1);
}

function failureText(failure) {
  return failure instanceof Error ? failure.message : String(failure);
}

function ignore() {}

export class DocumentView {
  /**
   * @param {import('../shared/shell.js').Shell} shell
   * @param {Element} root the content root
   * @param {ScrollTarget} target
   */
  constructor(shell, root, target) {
    this.shell = shell;
    this.root = root;
    this.target = target;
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
    /** @type {(changes: BlockChanges, blocks: Element[]) => void} after each reload's swap */
    this.onChanges = ignore;
    /** @type {string | null} a path that failed to load and is watched until it can be */
    this.awaited = null;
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
    let swap;
    let place;
    let read = false;
    try {
      const text = await this.shell.readMarkdown(path);
      read = true;
      if (generation !== this.generation) return;
      swap = await this.#prepare(path, text, generation, true);
      place = { ...options, anchor: await remembered };
      if (generation !== this.generation) return;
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

    const placed = this.#position(place);
    // Late images, diagrams and further pieces move things, and a target in a
    // later piece exists only once that piece is in.
    if (place.hash || place.top || place.anchor) {
      this.settled.then(() => {
        if (generation === this.generation && this.target.top === placed) this.#position(place);
      });
    }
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

  refreshDiagrams() {
    renderDiagrams(this.root);
  }

  /** @returns {Element | null} the element that the fragment `id` names */
  anchor(id) {
    return findFragment(this.root, id);
  }

  /** The scroll top that puts `element` 24 px below the top of the viewport. */
  topOf(element) {
    return Math.max(0, element.getBoundingClientRect().top + this.target.top - CLEARANCE);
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
    const swap = await this.#prepare(path, text, generation, false);
    if (generation !== this.generation) return;

    const { top, max } = this.target;
    const anchor = captureAnchor(blockMarks(this.root, top), top, max);
    const previous = topBlocks(this.root).map(changeSignature);
    this.onReplace(false);
    swap();
    const blocks = topBlocks(this.root);
    this.onChanges(diffBlocks(previous, blocks.map(changeSignature)), blocks);
    const place = () =>
      followsBottom(top, max, this.target.max) ? this.#toBottom() : this.#restore(anchor);
    const placed = place();
    await this.settled;
    if (generation === this.generation && this.target.top === placed) place();
  }

  #restore(anchor) {
    this.target.top = restoreAnchor(anchor, blockMarks(this.root, this.target.top), this.target.max);
    return this.target.top;
  }

  #toBottom() {
    this.target.top = this.target.max;
    return this.target.top;
  }

  /**
   * Renders the first piece (all pieces for a reload) off the page and returns
   * the swap that puts it in.
   * @returns {Promise<() => void>}
   */
  async #prepare(path, text, generation, isNewDocument) {
    const directory = dirname(path);
    const options = {
      resolveImage: (source) => this.shell.imageUrl(resolvePath(directory, source)),
      slugger: new GithubSlugger(),
      window: this.root.ownerDocument.defaultView,
    };
    const pieces = text.length > LARGE_TEXT ? splitChunks(text, MIN_PIECE) : [text];
    const first = await renderFragment(pieces[0], options);
    let hasMermaid = first.hasMermaid;

    /** @returns {Promise<boolean>} false when overtaken */
    const appendRest = async (parent) => {
      for (const piece of pieces.slice(1)) {
        await nextTurn();
        if (generation !== this.generation) return false;
        const chunk = await renderFragment(piece, { ...options, continued: true });
        if (generation !== this.generation) return false;
        hasMermaid ||= chunk.hasMermaid;
        parent.append(chunk.fragment);
      }
      return true;
    };
    if (!isNewDocument) await appendRest(first.fragment);

    return () => {
      this.root.replaceChildren(first.fragment);
      this.settled = (async () => {
        if (isNewDocument && !(await appendRest(this.root))) return;
        if (generation !== this.generation) return;
        this.onRender();
        await Promise.all([hasMermaid && renderDiagrams(this.root), waitForImages(this.root)]);
      })();
    };
  }
}
