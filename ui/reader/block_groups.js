// The document's top-level blocks, grouped into wrappers of about 64 KB of
// markup that the engine may skip while they are off screen. Everything that
// reads the document block by block goes through `documentBlocks`.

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
   * Puts `fragment` where `nodes` are, and removes them.
   * @param {ChildNode[]} nodes consecutive, in one wrapper
   */
  replace(nodes, fragment, size) {
    if (nodes.length === 0) {
      this.group.prepend(fragment);
    } else {
      nodes[0].before(fragment);
      for (const node of nodes) node.remove();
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
