// Keeps the page's geometry honest while the engine skips wrappers that are
// off screen: a skipped wrapper takes an estimated height until it has been
// laid out once and then keeps its real one, a wrapper that a jump needs is
// laid out for real first, and a wrapper above the viewport that turns from
// estimate to real size moves the view by the difference, so the text on
// screen stays put. (The engine's own `auto` sizes can stick at an estimate.)
//
// Wrappers after the first start far: their blocks are not displayed at all,
// because the engine still computes the style of content it skips, and that
// is most of the cost of a long document. A far wrapper comes near (skipped
// or laid out as the engine decides) once it is within a few screens of the
// viewport, or when a jump needs it. The parts of a long code block start
// far in the same way, each on its own, inside their wrapper, and so do the
// parts of a large table's body and of a very long paragraph; those come near
// one a frame, as each takes most of a frame to lay out (a table's, with the
// columns of their table), and as their heights are estimates, one above the
// viewport that turns real moves the view by the difference.
import { GROUP_CLASS } from './block_groups.js';
import { PartColumns } from './part_columns.js';
import { PART_CLASS } from './render/code_parts.js';
import { LINE_TEXT } from './render/text_weight.js';
import { TABLE_PART_CLASS } from './render/table_parts.js';
import { TEXT_PART_CLASS } from './render/text_parts.js';

const LAID_OUT = 'laid-out';
/** The height a wrapper takes while the engine skips it or it is far. */
const SKIPPED_HEIGHT = '--skipped-height';
const FAR = 'far';
/** How close to the viewport, in viewport heights, a far wrapper comes near: style is computed before it shows. */
const NEAR_MARGIN = '200%';
/** Wrappers kept laid out after a jump measured them: the last ones a running jump may still read. */
const KEPT_LAID_OUT = 2;
/** Height per character of markup until a wrapper has been laid out. */
const FIRST_ESTIMATE = 0.5;
/** Parts of long code blocks, of large tables' bodies and of very long paragraphs. */
const PARTS = `.${PART_CLASS}, .${TABLE_PART_CLASS}, .${TEXT_PART_CLASS}`;

/** Whether a part is one of an estimated height that takes most of a frame to lay out. */
function isLargePart(element) {
  return element.classList.contains(TABLE_PART_CLASS) || element.classList.contains(TEXT_PART_CLASS);
}

/** @returns {Element | null} the wrapper that holds `element` */
function groupOf(element) {
  return element.closest(`.${GROUP_CLASS}`);
}

/** Whether the engine currently skips the wrapper's content. */
function isSkipped(group) {
  if (group.classList.contains(FAR)) return true;
  const child = group.firstElementChild;
  return child !== null && typeof child.checkVisibility === 'function'
    && !child.checkVisibility({ contentVisibilityAuto: true });
}

export class GroupLayout {
  /**
   * @param {import('./scroll_target.js').ScrollTarget} target
   * @param {(delta: number) => void} onShift told after the view was moved by `delta`
   */
  constructor(target, onShift) {
    this.target = target;
    this.onShift = onShift;
    /**
     * Per wrapper: its markup size; its last real height (-1 before any) and
     * the size it had then; its height and whether the engine skipped it when
     * last seen (-1 before).
     * @type {Map<Element, {size: number, height: number, heightSize: number, seen: number, skipped: boolean}>}
     */
    this.groups = new Map();
    this.firstEstimate = FIRST_ESTIMATE;
    /** @type {Element[]} */
    this.laidOut = [];
    /** @type {WeakSet<Element>} the parts seen in the wrappers */
    this.parts = new WeakSet();
    /** @type {WeakMap<Element, number>} each table or text part's height when last seen */
    this.partHeights = new WeakMap();
    /** @type {Set<Element>} table and text parts near the viewport, still far: brought near one a frame */
    this.comingNear = new Set();
    /** @type {Set<Element>} table parts put in since the last frame: their tables may have new widest entries */
    this.arrived = new Set();
    this.bringingNext = false;
    this.columns = new PartColumns((parts) => {
      for (const part of parts) this.comingNear.add(part);
      this.#bringNextPart();
    });
    this.observer = typeof ResizeObserver === 'function' ? new ResizeObserver((entries) => this.#resized(entries)) : null;
    this.nearObserver = typeof IntersectionObserver === 'function'
      ? new IntersectionObserver((entries) => this.#cameNear(entries), { rootMargin: `${NEAR_MARGIN} 0px` })
      : null;
  }

  /** Estimates start from what an earlier content measured. */
  startEstimate(heightPerCharacter) {
    this.firstEstimate = heightPerCharacter;
  }

  /** @returns {number} the height per character of markup measured so far */
  estimate() {
    return this.#heightPerCharacter();
  }

  /** Forgets every wrapper (other content is in). */
  reset() {
    this.observer?.disconnect();
    this.nearObserver?.disconnect();
    this.columns.disconnect();
    this.groups.clear();
    this.laidOut = [];
    this.comingNear.clear();
    this.arrived.clear();
  }

  /** Whether the wrapper is kept far, its blocks not displayed: what goes into it costs no layout. */
  keepsFar(group) {
    return group.classList.contains(FAR);
  }

  /** A wrapper left the page. */
  forget(group) {
    this.observer?.unobserve(group);
    this.nearObserver?.unobserve(group);
    this.groups.delete(group);
    this.laidOut = this.laidOut.filter((kept) => kept !== group);
  }

  /** A wrapper took more markup (or lost some): its estimate follows. */
  track(group, size) {
    let state = this.groups.get(group);
    if (!state) {
      state = { size, height: -1, heightSize: 0, seen: -1, skipped: true };
      this.groups.set(group, state);
      this.observer?.observe(group);
      // Without an observer to bring it near, a wrapper is never kept far.
      if (this.nearObserver && group.previousElementSibling) {
        group.classList.add(FAR);
        this.nearObserver.observe(group);
      }
    }
    state.size = size;
    // What was laid out keeps its height; the markup added since is estimated.
    const known = state.height < 0 ? 0 : state.height;
    const estimate = known + (size - state.heightSize) * this.#heightPerCharacter();
    group.style.setProperty(SKIPPED_HEIGHT, `${Math.round(estimate)}px`);
  }

  /**
   * Parts in `content`, before it goes in: they start far (a code part is of
   * a known height, a table or text part of an estimated one) and come near
   * as wrappers do.
   * @param {ParentNode} content
   */
  trackParts(content) {
    if (!this.nearObserver) return;
    for (const part of content.querySelectorAll(PARTS)) {
      if (this.parts.has(part)) continue;
      this.parts.add(part);
      if (part.classList.contains(TABLE_PART_CLASS)) {
        part.style.setProperty('--part-rows', String(part.rows.length));
        this.arrived.add(part);
      } else if (part.classList.contains(TEXT_PART_CLASS)) {
        part.style.setProperty('--part-lines', String(Math.ceil(part.textContent.length / LINE_TEXT)));
      }
      if (isLargePart(part)) this.observer?.observe(part);
      part.classList.add(FAR);
      this.nearObserver.observe(part);
    }
    this.#bringNextPart();
  }

  /** Lays out the wrapper of `element` for real, so what is measured there is where it will be. */
  reveal(element) {
    const part = element.closest(`:is(${PARTS}).${FAR}`);
    if (part) this.#bringNear(part);
    const group = groupOf(element);
    if (!group || group.classList.contains(LAID_OUT) || !isSkipped(group)) return;
    const before = group.getBoundingClientRect();
    this.#bringNear(group);
    group.classList.add(LAID_OUT);
    this.laidOut.push(group);
    // Those laid out before keep their real heights as their sizes while skipped.
    if (this.laidOut.length > KEPT_LAID_OUT) this.laidOut.shift().classList.remove(LAID_OUT);
    const height = group.getBoundingClientRect().height;
    this.#keepHeight(group, height);
    if (before.top < 0) this.#shift(height - before.height);
  }

  /**
   * Brings near the far wrappers that `range` takes in, or all of them: a
   * selection holds, and a copy takes, only what shows.
   * @param {Range} [range]
   */
  bringNear(range) {
    const taken = (element) => !range || range.intersectsNode(element);
    for (const [group] of this.groups) {
      if (!taken(group)) continue;
      this.#bringNear(group);
      for (const part of group.querySelectorAll(PARTS)) if (taken(part)) this.#bringNear(part);
    }
  }

  /** A wrapper laid out for real keeps that height while skipped again. */
  #keepHeight(group, height) {
    const state = this.groups.get(group);
    if (state) Object.assign(state, { height, heightSize: state.size, seen: height, skipped: false });
    const value = `${height}px`;
    if (group.style.getPropertyValue(SKIPPED_HEIGHT) !== value) group.style.setProperty(SKIPPED_HEIGHT, value);
  }

  /** The top of `element` in document coordinates; inside a skipped wrapper, the wrapper's. */
  roughTopOf(element) {
    const group = groupOf(element);
    const measured = group && isSkipped(group) ? group : element;
    return measured.getBoundingClientRect().top + this.target.top;
  }

  #heightPerCharacter() {
    let height = 0;
    let size = 0;
    for (const state of this.groups.values()) {
      if (state.height < 0) continue;
      height += state.height;
      size += state.heightSize;
    }
    return size > 0 ? height / size : this.firstEstimate;
  }

  #cameNear(entries) {
    for (const { target, isIntersecting } of entries) {
      if (!isLargePart(target)) {
        if (isIntersecting) this.#bringNear(target);
      } else if (isIntersecting) {
        this.comingNear.add(target);
      } else {
        this.comingNear.delete(target);
      }
    }
    this.#bringNextPart();
  }

  /**
   * After the next frame, finds the tables that grew wider, then brings the
   * next part of a table or paragraph near (or fits one anew), and so on while there are any.
   */
  #bringNextPart() {
    if (this.bringingNext || (this.comingNear.size === 0 && this.arrived.size === 0)) return;
    this.bringingNext = true;
    requestAnimationFrame(() => setTimeout(() => {
      this.bringingNext = false;
      const grown = new Set([...this.arrived].map((part) => part.closest('table')));
      this.arrived.clear();
      for (const table of grown) if (table) for (const part of this.columns.stale(table)) this.comingNear.add(part);
      const [next] = this.comingNear;
      // Its table's head takes the columns in a frame of its own.
      if (next && !this.columns.measure(next)) this.#bringNear(next);
      this.#bringNextPart();
    }, 0));
  }

  /** @param {Element} element a wrapper or a part */
  #bringNear(element) {
    this.comingNear.delete(element);
    if (element.classList.contains(TABLE_PART_CLASS)) this.columns.fit(element);
    if (!element.classList.contains(FAR)) return;
    this.nearObserver.unobserve(element);
    element.classList.remove(FAR);
  }

  #resized(entries) {
    for (const entry of entries) {
      if (isLargePart(entry.target)) {
        this.#partResized(entry);
        continue;
      }
      const state = this.groups.get(entry.target);
      if (!state) continue;
      const height = entry.borderBoxSize?.[0]?.blockSize ?? entry.contentRect.height;
      const skipped = isSkipped(entry.target);
      const cameIntoView = state.skipped && !skipped && state.seen >= 0;
      const delta = height - state.seen;
      Object.assign(state, { seen: height, skipped });
      if (!skipped) this.#keepHeight(entry.target, height);
      // Only an estimate turning real above the viewport moves the text on screen.
      if (cameIntoView && delta !== 0 && entry.target.getBoundingClientRect().bottom - delta <= 0) this.#shift(delta);
    }
  }

  /** A part above the viewport that turns from estimate to real height moves the view by the difference. */
  #partResized({ target, borderBoxSize, contentRect }) {
    const height = borderBoxSize?.[0]?.blockSize ?? contentRect.height;
    const seen = this.partHeights.get(target);
    this.partHeights.set(target, height);
    const delta = seen === undefined ? 0 : height - seen;
    if (delta !== 0 && target.getBoundingClientRect().bottom - delta <= 0) this.#shift(delta);
  }

  #shift(delta) {
    if (delta === 0) return;
    this.target.top += delta;
    this.onShift(delta);
  }
}
