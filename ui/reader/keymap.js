/** How long a first "g" waits for its second, in ms. */
export const chordMs = 500;

/** Keys that glide while held, looked up by the exact key value. */
export const holdKeys = Object.freeze({ j: 1, ArrowDown: 1, k: -1, ArrowUp: -1 });

/** Keys taken with the command modifier, looked up by the key value in lower case. */
export const modKeys = Object.freeze({
  '=': { type: 'fontBigger' },
  '+': { type: 'fontBigger' },
  '-': { type: 'fontSmaller' },
  0: { type: 'fontReset' },
  ',': { type: 'settings' },
  o: { type: 'open' },
  w: { type: 'close' },
});

/** Keys without a modifier, looked up by the exact key value (case matters). */
export const plainKeys = Object.freeze({
  d: { type: 'halfPage', dir: 1 },
  u: { type: 'halfPage', dir: -1 },
  PageDown: { type: 'page', dir: 1 },
  PageUp: { type: 'page', dir: -1 },
  G: { type: 'bottom' },
  Home: { type: 'top' },
  End: { type: 'bottom' },
  '/': { type: 'search' },
  n: { type: 'nextMatch' },
  N: { type: 'prevMatch' },
  o: { type: 'outline' },
  ']': { type: 'nextHeading' },
  '[': { type: 'prevHeading' },
  t: { type: 'cycleStyle' },
  T: { type: 'toggleVariant' },
  Backspace: { type: 'back' },
  q: { type: 'close' },
  f: { type: 'linkHints' },
  F: { type: 'codeHints' },
  c: { type: 'nextChange' },
  C: { type: 'prevChange' },
});

const asciiLetter = /^[A-Za-z]$/;

/**
 * @typedef {{key: string, shiftKey: boolean, metaKey: boolean, ctrlKey: boolean,
 *   altKey: boolean, repeat: boolean, timeStamp: number}} KeyRecord
 * @typedef {{type: string, dir?: number}} Action
 */

/** The part of a key event the keymap looks at. */
export function keyInfo(event) {
  const { key, shiftKey, metaKey, ctrlKey, altKey, repeat, timeStamp } = event;
  return { key, shiftKey, metaKey, ctrlKey, altKey, repeat, timeStamp };
}

// Own-property lookup, so key values such as "constructor" never hit Object.prototype.
const lookup = (table, key) => (Object.hasOwn(table, key) ? { ...table[key] } : null);

/** Turns reader key events into action records; holds no page, document or timer. */
export class Keymap {
  /** @param {{mod: 'meta' | 'ctrl'}} opts the platform's command modifier */
  constructor({ mod }) {
    this.mod = mod;
    /** @type {string | null} the key value that started the current hold */
    this.heldKey = null;
    /** @type {number | null} time of a first "g" waiting for its second */
    this.pendingG = null;
  }

  /**
   * Whether `e` is the platform's select all, which the engine carries out
   * (the keymap has no action for it).
   * @param {KeyRecord} e
   */
  selectsAll(e) {
    return this.#command(e) && e.key.toLowerCase() === 'a';
  }

  /** Whether the platform's command modifier is held. */
  #command(e) {
    return this.mod === 'meta' ? e.metaKey : e.ctrlKey;
  }

  /** @param {KeyRecord} e @returns {Action | null} */
  keydown(e) {
    const command = this.#command(e);
    const foreign = this.mod === 'meta' ? e.ctrlKey : e.metaKey;
    const pendingG = this.pendingG;
    this.pendingG = null;

    // Leave the foreign modifier and Alt+letter (menu mnemonics, layouts' third level) alone.
    if (foreign) return null;
    if (e.altKey && asciiLetter.test(e.key)) return null;
    if (command) return lookup(modKeys, e.key.toLowerCase());

    if (Object.hasOwn(holdKeys, e.key)) {
      if (e.repeat) return { type: 'holdRepeat' };
      this.heldKey = e.key;
      return { type: 'holdStart', dir: holdKeys[e.key] };
    }
    if (e.key === ' ') return { type: 'page', dir: e.shiftKey ? -1 : 1 };
    if (e.key === 'g') {
      if (pendingG !== null && e.timeStamp - pendingG <= chordMs) return { type: 'top' };
      this.pendingG = e.timeStamp;
      return null;
    }
    return lookup(plainKeys, e.key);
  }

  /** @param {KeyRecord} e @returns {Action | null} */
  keyup(e) {
    // Case-insensitive: Shift pressed during a hold turns "j" into "J" on the way up.
    if (this.heldKey === null || e.key.toLowerCase() !== this.heldKey.toLowerCase()) return null;
    this.heldKey = null;
    return { type: 'holdEnd' };
  }
}
