// The document's top-level blocks, grouped into wrappers of about 64 KB of
// markup that the engine may skip while they are off screen. Everything that
// reads the document block by block goes through `documentBlocks` or `BlockList`.

import { removeSpan } from './node_span.js';

export const GROUP_CLASS = 'blocks';
/** Markup per wrapper: large enough to be few, small enough to be styled and laid out within a frame or so as it comes near. */
export const GROUP_SIZE = 65_536;
/** The first wrapper holds about the first screens: it is laid out as it fills, the others are skipped. */
const FIRST_GROUP_SIZE = 32_768;

/**
 * The document's top-level blocks in order, looking through the wrappers;
 * anything else directly in `root` (the empty states) counts as a block.
 * @param {Element} root
 * @returns {Element[]}
 */
export function documentBlocks(root) {
  const blocks = [];
  for (const child of root.children) {
    if (child.classList.contains(GROUP_CLASS)) blocks.push(...child.children);
    else blocks.push(child);
  }
  return blocks;
}

/**
 * `documentBlocks(root)` read a block at a time: each block that a script
 * touches keeps a script wrapper for as long as it is on the page, and every
 * garbage collection visits each wrapper, so what needs only a few blocks of a
 * long document (a reading position) must not touch all of them.
 */
export class BlockList {
  /** @param {Element} root */
  constructor(root) {
    /** @type {Element[]} */
    this.holders = [];
    /** @type {number[]} the index of each holder's first block */
    this.starts = [];
    this.length = 0;
    for (const child of root.children) {
      this.holders.push(child);
      this.starts.push(this.length);
      this.length += child.classList.contains(GROUP_CLASS) ? child.childElementCount : 1;
    }
  }

  /** @returns {Element | undefined} the block at `index`, as `documentBlocks(root)[index]`; none outside 0 to length - 1 */
  at(index) {
    if (!(index >= 0 && index < this.length)) return undefined;
    let low = 0;
    let high = this.starts.length - 1;
    while (low < high) {
      const middle = (low + high + 1) >> 1;
      if (this.starts[middle] <= index) low = middle;
      else high = middle - 1;
    }
    const holder = this.holders[low];
    return holder.classList.contains(GROUP_CLASS) ? holder.children[index - this.starts[low]] : holder;
  }
}

/** @returns {Element} a new, empty wrapper */
export function createGroup(doc) {
  const group = doc.createElement('div');
  group.className = GROUP_CLASS;
  return group;
}

/** @returns {Element[]} the wrappers under `root`, in order */
export function blockGroups(root) {
  return [...root.children].filter((child) => child.classList.contains(GROUP_CLASS));
}

/** Fills wrappers in order; the parent can change once the first are placed. */
export class BlockGrouper {
  /**
   * @param {ParentNode} parent
   * @param {(group: Element, size: number) => void} onGrow told after a wrapper took more markup
   */
  constructor(parent, onGrow) {
    this.parent = parent;
    this.onGrow = onGrow;
    this.group = null;
    this.size = 0;
  }

  /**
   * @param {DocumentFragment} fragment top-level blocks
   * @param {number} size its markup's length
   */
  append(fragment, size) {
    const limit = this.parent.firstElementChild === this.group ? FIRST_GROUP_SIZE : GROUP_SIZE;
    if (!this.group || (this.size > 0 && this.size + size > limit)) this.#open();
    this.group.append(fragment);
    this.size += size;
    this.onGrow(this.group, this.size);
  }

  /** Whether markup of `size` appended now goes into the first wrapper, the one laid out as it fills. */
  landsInFirstGroup(size) {
    if (!this.group) return this.parent.firstElementChild === null;
    return this.parent.firstElementChild === this.group && !(this.size > 0 && this.size + size > FIRST_GROUP_SIZE);
  }

  /** Puts more blocks in the current wrapper, their markup already counted by `append` or `replace`. */
  extend(fragment) {
    this.group.append(fragment);
  }

  /** The last block took `size` more markup in place. */
  grow(size) {
    this.size += size;
    this.onGrow(this.group, this.size);
  }

  /**
   * Puts `fragment` where the nodes of `span` are, and removes them.
   * @param {import('./node_span.js').NodeSpan} span in one wrapper
   */
  replace(span, fragment, size) {
    if (span.first === null) {
      this.group.prepend(fragment);
    } else {
      span.first.before(fragment);
      removeSpan(span);
    }
    this.size += size;
    this.onGrow(this.group, this.size);
  }

  #open() {
    this.group = createGroup(this.parent.ownerDocument ?? this.parent);
    this.parent.append(this.group);
    this.size = 0;
  }
}
