import { describe, expect, it } from 'vitest';
import { BlockList, documentBlocks } from '../../ui/reader/block_groups.js';

/** A root from a plan: a string is a wrapper of one block per letter, a number that many blocks directly in the root. */
function rootOf(plan) {
  const root = document.createElement('main');
  for (const part of plan) {
    if (typeof part === 'number') {
      for (let i = 0; i < part; i += 1) root.append(Object.assign(document.createElement('p'), { textContent: `loose ${i}` }));
      continue;
    }
    const group = Object.assign(document.createElement('div'), { className: 'blocks' });
    // Text between blocks is no block.
    for (const letter of part) group.append(Object.assign(document.createElement('p'), { textContent: letter }), '\n');
    root.append(group);
  }
  return root;
}

describe('BlockList', () => {
  it.each([
    ['wrappers', ['abc', 'de', 'f']],
    ['empty wrappers between and at the ends', ['', 'ab', '', '', 'c', '']],
    ['one block per wrapper', ['a', 'b', 'c', 'd']],
    ['blocks directly in the root (the empty states)', [2]],
    ['nothing', []],
  ])('reads each block as documentBlocks lists it: %s', (_name, plan) => {
    const root = rootOf(plan);
    const blocks = documentBlocks(root);
    const list = new BlockList(root);
    expect(list.length).toBe(blocks.length);
    expect(Array.from({ length: list.length }, (_, i) => list.at(i))).toEqual(blocks);
    expect(list.at(-1)).toBeUndefined();
    expect(list.at(blocks.length)).toBeUndefined();
  });
});
