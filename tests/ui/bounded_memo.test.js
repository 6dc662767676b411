import { describe, expect, it } from 'vitest';
import { BoundedMemo } from '../../ui/reader/render/bounded_memo.js';

/** A memo whose computations are counted: `compute(key)` gives the key in capitals. */
function counted(capacity) {
  const memo = new BoundedMemo(capacity);
  const computed = [];
  const get = (key) => memo.get(key, () => {
    computed.push(key);
    return key.toUpperCase();
  });
  return { memo, computed, get };
}

describe('BoundedMemo', () => {
  it('computes a key once while it is kept', () => {
    const { computed, get } = counted(100);
    expect([get('ab'), get('cd'), get('ab')]).toEqual(['AB', 'CD', 'AB']);
    expect(computed).toEqual(['ab', 'cd']);
  });

  it('drops the least recently used first once over its size, counting keys and results', () => {
    // Each entry takes 4 characters: three fit in 12.
    const { memo, computed, get } = counted(12);
    for (const key of ['ab', 'cd', 'ef', 'ab', 'gh']) get(key);
    expect([...memo.entries.keys()]).toEqual(['ef', 'ab', 'gh']);
    expect(memo.size).toBe(12);
    get('cd');
    expect(computed).toEqual(['ab', 'cd', 'ef', 'gh', 'cd']);
  });

  it('does not keep a result larger than itself, and keeps the rest', () => {
    const { memo, get } = counted(6);
    get('ab');
    expect(get('abcdef')).toBe('ABCDEF');
    expect([...memo.entries.keys()]).toEqual(['ab']);
  });
});
