// A reload keeps what it can of the shown document: slices whose HTML is the
// same in the new version stay on the page as they are (laid out, diagrams
// drawn, images loaded), and only the others are sanitised and put in their
// places, in one change of the live tree.
import { GROUP_SIZE, createGroup } from './block_groups.js';
import { removeSpan, spanNodes, spanOf, spanOfFragment } from './node_span.js';

/**
 * A slice as shown: its HTML and the span of the top-level nodes it made (all in one wrapper).
 * @typedef {{html: string} & import('./node_span.js').NodeSpan} ShownSlice
 */

/**
 * For each new slice, the index of the old slice it keeps (equal HTML), or
 * -1 for one to render; the kept indices ascend. Common ends are matched
 * directly; in between, each new slice is paired with the next unused old
 * slice of equal HTML, and the longest ascending run of those pairs is kept,
 * so a moved slice costs itself and not all those it passed.
 * @param {string[]} before
 * @param {string[]} after
 * @returns {number[]}
 */
export function planReuse(before, after) {
  const plan = new Array(after.length).fill(-1);
  let head = 0;
  while (head < before.length && head < after.length && before[head] === after[head]) {
    plan[head] = head;
    head += 1;
  }
  let tail = 0;
  while (
    tail < before.length - head &&
    tail < after.length - head &&
    before[before.length - 1 - tail] === after[after.length - 1 - tail]
  ) {
    plan[after.length - 1 - tail] = before.length - 1 - tail;
    tail += 1;
  }

  const unused = new Map();
  for (let i = head; i < before.length - tail; i += 1) {
    const list = unused.get(before[i]);
    if (list) list.push(i);
    else unused.set(before[i], [i]);
  }
  const candidates = [];
  for (let j = head; j < after.length - tail; j += 1) {
    const i = unused.get(after[j])?.shift();
    if (i !== undefined) candidates.push([i, j]);
  }
  for (const [i, j] of longestAscending(candidates)) plan[j] = i;
  return plan;
}

/**
 * The longest run of `pairs` (ascending in their second item) whose first items ascend too.
 * @param {Array<[number, number]>} pairs
 */
function longestAscending(pairs) {
  // ends[k]: the pair index ending the best run of length k + 1 found so far.
  const ends = [];
  const before = new Int32Array(pairs.length);
  pairs.forEach(([i], p) => {
    let low = 0;
    let high = ends.length;
    while (low < high) {
      const middle = (low + high) >> 1;
      if (pairs[ends[middle]][0] < i) low = middle + 1;
      else high = middle;
    }
    before[p] = low > 0 ? ends[low - 1] : -1;
    ends[low] = p;
  });
  const run = [];
  for (let p = ends.at(-1) ?? -1; p >= 0; p = before[p]) run.push(pairs[p]);
  return run.reverse();
}

/**
 * Whether patching is worth it: the kept slices hold at least half the new
 * HTML, and one of them has nodes to place the new ones by.
 * @param {ShownSlice[]} shown
 * @param {number[]} plan
 * @param {string[]} after
 */
export function worthPatching(shown, plan, after) {
  let kept = 0;
  let total = 0;
  let anchored = false;
  plan.forEach((index, j) => {
    total += after[j].length;
    if (index < 0) return;
    kept += after[j].length;
    anchored ||= shown[index].first !== null;
  });
  return anchored && 2 * kept >= total;
}

/**
 * The old slice that new slice `j` takes the place of alone, between kept
 * neighbours (an edit inside one slice); -1 when there is none.
 */
function replacedAlone(shown, plan, j) {
  const before = j > 0 ? plan[j - 1] : -1;
  const after = j + 1 < plan.length ? plan[j + 1] : shown.length;
  if ((j > 0 && before < 0) || after < 0 || after - before !== 2) return -1;
  return shown[before + 1].first !== null ? before + 1 : -1;
}

/**
 * Puts `fragment` in place of `old`'s nodes, keeping those at either end that
 * equal the fragment's (an edit usually changes one block of a slice): those
 * stay laid out, and only the nodes between go in.
 * @returns {import('./node_span.js').NodeSpan} the new slice's nodes
 */
function replaceInPlace(old, fragment, layout) {
  const fresh = [...fragment.childNodes];
  const nodes = spanNodes(old);
  let head = 0;
  while (head < nodes.length && head < fresh.length && nodes[head].isEqualNode(fresh[head])) head += 1;
  let tail = 0;
  while (
    tail < nodes.length - head &&
    tail < fresh.length - head &&
    nodes[nodes.length - 1 - tail].isEqualNode(fresh[fresh.length - 1 - tail])
  ) {
    tail += 1;
  }
  const middle = fresh.slice(head, fresh.length - tail);
  const gone = nodes.slice(head, nodes.length - tail);
  const content = fragment.ownerDocument.createDocumentFragment();
  content.append(...middle);
  layout.trackParts(content);
  if (gone.length > 0) gone[0].before(content);
  else if (head > 0) nodes[head - 1].after(content);
  else nodes[nodes.length - tail].before(content);
  for (const node of gone) node.remove();
  return spanOf([...nodes.slice(0, head), ...middle, ...nodes.slice(nodes.length - tail)]);
}

/**
 * Puts the new version in place of the shown one: old slices not kept are
 * removed, new ones go in beside their neighbours (in the wrapper of the
 * slice before, or of the one after at the start; past the end of a full
 * wrapper, in a new one after it), and kept nodes stay where they are. A
 * new slice that takes the place of one old slice alone keeps the old one's
 * nodes that did not change. Wrappers left empty are dropped.
 * @param {ShownSlice[]} shown
 * @param {number[]} plan from `planReuse`
 * @param {string[]} after the new slices' HTML
 * @param {(j: number) => DocumentFragment} fragmentOf the sanitised fragment of a new slice not kept
 * @param {{track(group: Element, size: number): void, forget(group: Element): void,
 *   trackParts(content: ParentNode): void}} layout
 * @returns {ShownSlice[]} the new version's slices
 */
export function patchSlices(shown, plan, after, fragmentOf, layout) {
  const kept = new Set(plan.filter((index) => index >= 0));
  /** Markup per wrapper, counting what goes in (what goes out is counted at the end). */
  const sizes = new Map();
  const grow = (group, size) => sizes.set(group, (sizes.get(group) ?? 0) + size);
  for (const { html, first } of shown) if (first) grow(first.parentElement, html.length);
  const touched = new Set();
  /** Old slices whose nodes a new slice took in place. */
  const replaced = new Set();
  const next = [];
  /** @type {ChildNode | null} the last node of the new version placed so far */
  let cursor = null;
  for (let j = 0; j < after.length; j += 1) {
    if (plan[j] >= 0) {
      const slice = shown[plan[j]];
      next.push(slice);
      cursor = slice.last ?? cursor;
      continue;
    }
    const fragment = fragmentOf(j);
    const alone = replacedAlone(shown, plan, j);
    if (alone >= 0) {
      const group = shown[alone].first.parentElement;
      const slice = { html: after[j], ...replaceInPlace(shown[alone], fragment, layout) };
      replaced.add(alone);
      touched.add(group);
      grow(group, after[j].length);
      cursor = slice.last ?? cursor;
      next.push(slice);
      continue;
    }
    layout.trackParts(fragment);
    const slice = { html: after[j], ...spanOfFragment(fragment) };
    const group = cursor?.parentElement;
    if (!cursor) {
      firstKeptNode(shown, plan, j).before(fragment);
    } else if (cursor === group.lastChild && sizes.get(group) + after[j].length > GROUP_SIZE) {
      const fresh = createGroup(group.ownerDocument);
      group.after(fresh);
      fresh.append(fragment);
    } else {
      cursor.after(fragment);
    }
    if (slice.last) {
      cursor = slice.last;
      touched.add(cursor.parentElement);
      grow(cursor.parentElement, after[j].length);
    }
    next.push(slice);
  }
  shown.forEach((slice, index) => {
    if (kept.has(index) || replaced.has(index) || !slice.first) return;
    touched.add(slice.first.parentElement);
    removeSpan(slice);
  });

  sizes.clear();
  for (const { html, first } of next) if (first) grow(first.parentElement, html.length);
  for (const group of touched) {
    if (group.childElementCount > 0) {
      layout.track(group, sizes.get(group) ?? 0);
    } else {
      group.remove();
      layout.forget(group);
    }
  }
  return next;
}

/** The first node of the first kept slice after `j` that has one. */
function firstKeptNode(shown, plan, j) {
  for (let k = j + 1; k < plan.length; k += 1) {
    if (plan[k] >= 0 && shown[plan[k]].first) return shown[plan[k]].first;
  }
  throw new Error('No kept slice to place new slices by');
}
