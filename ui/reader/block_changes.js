// Which top-level blocks of a reloaded document are new or changed, and
// where blocks were removed, from the signatures of the two versions.

// Above this many cells the order-aware comparison would be slow; the blocks
// are then matched by signature alone.
const ALIGNMENT_CELLS = 4_000_000;

/**
 * A block's identity for change detection: its tag and its whole text (a
 * change anywhere in the block counts, not only in its opening words).
 * @param {Element} element
 */
export function changeSignature(element) {
  return `${element.tagName}:${element.textContent.trim()}`;
}

/**
 * Signatures for comparing two versions that share some elements: a shared
 * element is itself in both (and needs no text read), any other has its
 * `changeSignature`.
 * @param {Set<Node>} kept the elements both versions hold
 * @returns {(element: Element) => string}
 */
export function signatureKeeping(kept) {
  const identities = new Map();
  return (element) => {
    if (!kept.has(element)) return changeSignature(element);
    let identity = identities.get(element);
    if (identity === undefined) {
      // No tag name starts with a control character, so no signature is one of these.
      identity = `\u0000${identities.size}`;
      identities.set(element, identity);
    }
    return identity;
  };
}

/**
 * Pairs of equal signatures in the same order (a longest common
 * subsequence) between `before[from..]` and `after[to..]`.
 * @returns {Array<[number, number]>} index pairs, ascending
 */
function alignSameOrder(before, after) {
  const n = before.length;
  const m = after.length;
  // lengths[i * (m + 1) + j]: the common length of before[i..] and after[j..].
  const lengths = new Uint32Array((n + 1) * (m + 1));
  for (let i = n - 1; i >= 0; i -= 1) {
    for (let j = m - 1; j >= 0; j -= 1) {
      lengths[i * (m + 1) + j] =
        before[i] === after[j]
          ? lengths[(i + 1) * (m + 1) + j + 1] + 1
          : Math.max(lengths[(i + 1) * (m + 1) + j], lengths[i * (m + 1) + j + 1]);
    }
  }
  const pairs = [];
  let i = 0;
  let j = 0;
  while (i < n && j < m) {
    if (before[i] === after[j]) {
      pairs.push([i, j]);
      i += 1;
      j += 1;
    } else if (lengths[(i + 1) * (m + 1) + j] >= lengths[i * (m + 1) + j + 1]) {
      i += 1;
    } else {
      j += 1;
    }
  }
  return pairs;
}

/** Each new block takes the first unused old block with its signature, whatever the order. */
function alignBySignature(before, after) {
  const unused = new Map();
  before.forEach((sig, i) => {
    const list = unused.get(sig);
    if (list) list.push(i);
    else unused.set(sig, [i]);
  });
  const pairs = [];
  after.forEach((sig, j) => {
    const i = unused.get(sig)?.shift();
    if (i !== undefined) pairs.push([i, j]);
  });
  return pairs;
}

/**
 * @param {string[]} before the signatures of the old version's blocks
 * @param {string[]} after the signatures of the new version's blocks
 * @returns {{changed: number[], removed: number[]}} `changed`: indices into
 *   `after` of blocks that are new, edited or moved; `removed`: indices into
 *   `after` before which old blocks were dropped without a replacement
 *   (`after.length` when at the end), ascending and distinct
 */
export function diffBlocks(before, after) {
  // The common opening and ending run are unchanged; only the middle is compared.
  let head = 0;
  while (head < before.length && head < after.length && before[head] === after[head]) head += 1;
  let tail = 0;
  while (
    tail < before.length - head &&
    tail < after.length - head &&
    before[before.length - 1 - tail] === after[after.length - 1 - tail]
  ) {
    tail += 1;
  }
  const oldMiddle = before.slice(head, before.length - tail);
  const newMiddle = after.slice(head, after.length - tail);
  const offset = (indices) => indices.map((index) => head + index);
  if ((oldMiddle.length + 1) * (newMiddle.length + 1) > ALIGNMENT_CELLS) {
    const kept = new Set(alignBySignature(oldMiddle, newMiddle).map(([, j]) => j));
    // Without an order there is no place to show a removal at.
    const fresh = newMiddle.flatMap((_, index) => (kept.has(index) ? [] : [index]));
    return { changed: offset(fresh), removed: [] };
  }

  const changed = [];
  const removed = [];
  let i = 0;
  let j = 0;
  const pairs = [...alignSameOrder(oldMiddle, newMiddle), [oldMiddle.length, newMiddle.length]];
  for (const [oldAt, newAt] of pairs) {
    // Between two kept blocks: new ones are marked; old ones that no new one
    // replaced leave a gap.
    for (let k = j; k < newAt; k += 1) changed.push(k);
    if (oldAt > i && newAt === j) removed.push(j);
    i = oldAt + 1;
    j = newAt + 1;
  }
  return { changed: offset(changed), removed: offset(removed) };
}
