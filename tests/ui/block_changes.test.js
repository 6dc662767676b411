import { describe, expect, it } from 'vitest';
import { changeSignature, diffBlocks } from '../../ui/reader/block_changes.js';

// One letter per block signature.
const blocks = (letters) => [...letters];

describe('diffBlocks', () => {
  it.each([
    ['no change', 'abcd', 'abcd', [], []],
    ['an insert in the middle', 'abcd', 'abXcd', [2], []],
    ['an insert at the start', 'abcd', 'Xabcd', [0], []],
    ['an append', 'abcd', 'abcdXY', [4, 5], []],
    ['a delete in the middle', 'abcd', 'acd', [], [1]],
    ['a delete at the start', 'abcd', 'bcd', [], [0]],
    ['a delete at the end', 'abcd', 'abc', [], [3]],
    ['an edit', 'abcd', 'abXd', [2], []],
    ['an edit that also grows', 'abcd', 'aXYd', [1, 2], []],
    ['a move down', 'abcde', 'acdbe', [3], [1]],
    ['a swap of two neighbours: one moved past the other', 'abcd', 'acbd', [2], [1]],
    ['one more of repeated identical blocks', 'aaaa', 'aaaaa', [4], []],
    ['one fewer of repeated identical blocks', 'xaaay', 'xaay', [], [3]],
    ['an edit among repeated blocks', 'aaaa', 'aaXa', [2], []],
    ['everything new', 'abc', 'XYZ', [0, 1, 2], []],
    ['from nothing', '', 'ab', [0, 1], []],
    ['to nothing', 'ab', '', [], [0]],
  ])('%s', (_name, before, after, changed, removed) => {
    expect(diffBlocks(blocks(before), blocks(after))).toEqual({ changed, removed });
  });

  it('still finds the new blocks of a very large middle, by signature alone', () => {
    const before = Array.from({ length: 3000 }, (_, i) => `b${i}`);
    const after = [...before].reverse();
    after.splice(10, 0, 'new');
    expect(diffBlocks(before, after)).toEqual({ changed: [10], removed: [] });
  });
});

describe('changeSignature', () => {
  it('tells apart blocks that differ only past their opening words', () => {
    const make = (html) => {
      const holder = document.createElement('div');
      holder.innerHTML = html;
      return holder.firstElementChild;
    };
    const opening = 'word '.repeat(20);
    expect(changeSignature(make(`<p>${opening}end</p>`))).not.toBe(changeSignature(make(`<p>${opening}edited</p>`)));
    expect(changeSignature(make('<p> same </p>'))).toBe(changeSignature(make('<p>same</p>')));
    expect(changeSignature(make('<p>x</p>'))).not.toBe(changeSignature(make('<h2>x</h2>')));
  });
});
