import { describe, expect, it } from 'vitest';
import { HINT_LETTERS, hintCodes } from '../../ui/reader/hint_codes.js';

describe('hintCodes', () => {
  it.each([
    [1, [1]],
    [9, [1]],
    [30, [1, 2]],
    [200, [2, 3]],
  ])('%i targets: distinct, prefix-free, home-row codes, shortest first', (count, lengths) => {
    const codes = hintCodes(count);
    expect(codes).toHaveLength(count);
    expect(new Set(codes).size).toBe(count);
    for (const code of codes) {
      expect([...code].every((letter) => HINT_LETTERS.includes(letter))).toBe(true);
      expect(codes.some((other) => other !== code && other.startsWith(code))).toBe(false);
    }
    const sizes = codes.map((code) => code.length);
    expect(sizes).toEqual([...sizes].sort((a, b) => a - b));
    expect([...new Set(sizes)]).toEqual(lengths);
  });

  it('keeps single letters for as many targets as it can', () => {
    // 30 targets: six letters stay single, three are split into nine each (6 + 27 >= 30).
    expect(hintCodes(30).filter((code) => code.length === 1)).toHaveLength(6);
    expect(hintCodes(10).slice(0, 8)).toEqual([...'sdfghjkl']);
  });

  it('gives nothing for no targets', () => {
    expect(hintCodes(0)).toEqual([]);
  });
});
