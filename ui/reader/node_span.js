// Consecutive sibling nodes, held by their ends only. A script's reference to
// a node gives it a script wrapper for as long as the node is on the page, and
// every garbage collection visits each wrapper: a long document's many
// top-level blocks are not each held.

/** @typedef {{first: ChildNode | null, last: ChildNode | null}} NodeSpan both null when empty */

/** @returns {NodeSpan} the span of `nodes`, consecutive siblings in order */
export function spanOf(nodes) {
  return { first: nodes[0] ?? null, last: nodes.at(-1) ?? null };
}

/** @returns {NodeSpan} the span of what `fragment` holds, taken before it goes in */
export function spanOfFragment(fragment) {
  return { first: fragment.firstChild, last: fragment.lastChild };
}

/** @returns {ChildNode[]} the span's nodes, in order */
export function spanNodes({ first, last }) {
  const nodes = [];
  for (let node = first; node !== null; node = node === last ? null : node.nextSibling) nodes.push(node);
  return nodes;
}

/** Takes the span's nodes out of the page, without touching those between its ends. */
export function removeSpan({ first, last }) {
  if (first === null) return;
  const range = first.ownerDocument.createRange();
  range.setStartBefore(first);
  range.setEndAfter(last);
  range.deleteContents();
}
