/** The home row: the letters a reader types hints with. */
export const HINT_LETTERS = 'asdfghjkl';

/**
 * `count` distinct codes over `letters`, shortest first, none a prefix of
 * another: the shortest code is split into longer ones until there are
 * enough, so as many targets as possible get a single letter.
 * @param {number} count
 * @param {string} [letters]
 * @returns {string[]}
 */
export function hintCodes(count, letters = HINT_LETTERS) {
  if (count <= 0) return [];
  const codes = [''];
  let first = 0;
  while (codes.length - first < count || first === 0) {
    const split = codes[first];
    first += 1;
    for (const letter of letters) codes.push(split + letter);
  }
  return codes.slice(first, first + count);
}
