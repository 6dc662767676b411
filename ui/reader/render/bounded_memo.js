// Results of a pure function of a string, kept up to a total size and dropped
// least recently used first: a live reload renders the same code blocks again
// and finds them here.

export class BoundedMemo {
  /** @param {number} capacity the most characters of keys and results kept */
  constructor(capacity) {
    this.capacity = capacity;
    this.size = 0;
    /** @type {Map<string, string>} in order of last use, oldest first */
    this.entries = new Map();
  }

  /**
   * The result for `key`, computed by `compute` unless kept.
   * @param {string} key
   * @param {() => string} compute
   * @returns {string}
   */
  get(key, compute) {
    const kept = this.entries.get(key);
    if (kept !== undefined) {
      this.entries.delete(key);
      this.entries.set(key, kept);
      return kept;
    }
    const result = compute();
    const size = key.length + result.length;
    if (size > this.capacity) return result;
    this.entries.set(key, result);
    this.size += size;
    for (const [oldest, value] of this.entries) {
      if (this.size <= this.capacity) break;
      this.entries.delete(oldest);
      this.size -= oldest.length + value.length;
    }
    return result;
  }
}
