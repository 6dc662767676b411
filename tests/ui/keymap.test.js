import { describe, expect, it } from 'vitest';
import { Keymap, keyInfo } from '../../ui/reader/keymap.js';

const key = (k, mods = {}) => ({
  key: k,
  shiftKey: false,
  metaKey: false,
  ctrlKey: false,
  altKey: false,
  repeat: false,
  timeStamp: 0,
  ...mods,
});

/** Feeds key-downs in order and collects the answers. */
const press = (keymap, keys) => keys.map(([k, mods]) => keymap.keydown(key(k, mods)));

describe('Keymap.keydown: single keys', () => {
  it.each([
    ['d', {}, { type: 'halfPage', dir: 1 }],
    ['u', {}, { type: 'halfPage', dir: -1 }],
    ['PageDown', {}, { type: 'page', dir: 1 }],
    ['PageUp', {}, { type: 'page', dir: -1 }],
    [' ', {}, { type: 'page', dir: 1 }],
    [' ', { shiftKey: true }, { type: 'page', dir: -1 }],
    ['G', { shiftKey: true }, { type: 'bottom' }],
    ['Home', {}, { type: 'top' }],
    ['End', {}, { type: 'bottom' }],
    ['/', {}, { type: 'search' }],
    ['n', {}, { type: 'nextMatch' }],
    ['N', { shiftKey: true }, { type: 'prevMatch' }],
    ['o', {}, { type: 'outline' }],
    [']', {}, { type: 'nextHeading' }],
    ['[', {}, { type: 'prevHeading' }],
    ['t', {}, { type: 'cycleStyle' }],
    ['T', { shiftKey: true }, { type: 'toggleVariant' }],
    ['Backspace', {}, { type: 'back' }],
    ['q', {}, { type: 'close' }],
    ['f', {}, { type: 'linkHints' }],
    ['F', { shiftKey: true }, { type: 'codeHints' }],
    ['c', {}, { type: 'nextChange' }],
    ['C', { shiftKey: true }, { type: 'prevChange' }],
    ['j', {}, { type: 'holdStart', dir: 1 }],
    ['ArrowDown', {}, { type: 'holdStart', dir: 1 }],
    ['k', {}, { type: 'holdStart', dir: -1 }],
    ['ArrowUp', {}, { type: 'holdStart', dir: -1 }],
    ['ArrowDown', { altKey: true }, { type: 'holdStart', dir: 1 }],
    ['/', { altKey: true }, { type: 'search' }],
  ])('%s %o gives %o', (k, mods, expected) => {
    expect(new Keymap({ mod: 'ctrl' }).keydown(key(k, mods))).toEqual(expected);
  });

  it.each([
    ['Escape', {}],
    ['Enter', {}],
    ['Tab', {}],
    ['x', {}],
    ['D', { shiftKey: true }],
    ['J', { shiftKey: true }],
    ['K', { shiftKey: true }],
    ['j', { altKey: true }],
    ['Q', { altKey: true, shiftKey: true }],
    ['constructor', {}],
    ['Control', { ctrlKey: true }],
  ])('%s %o gives null', (k, mods) => {
    expect(new Keymap({ mod: 'ctrl' }).keydown(key(k, mods))).toBeNull();
  });
});

describe('Keymap.keydown: command modifier', () => {
  it.each([
    ['ctrl', '=', { ctrlKey: true }, { type: 'fontBigger' }],
    ['ctrl', '+', { ctrlKey: true, shiftKey: true }, { type: 'fontBigger' }],
    ['ctrl', '-', { ctrlKey: true }, { type: 'fontSmaller' }],
    ['ctrl', '0', { ctrlKey: true }, { type: 'fontReset' }],
    ['ctrl', ',', { ctrlKey: true }, { type: 'settings' }],
    ['ctrl', 'o', { ctrlKey: true }, { type: 'open' }],
    ['ctrl', 'O', { ctrlKey: true, shiftKey: true }, { type: 'open' }],
    ['ctrl', 'w', { ctrlKey: true }, { type: 'close' }],
    ['ctrl', 'f', { ctrlKey: true }, null],
    ['ctrl', 'j', { ctrlKey: true }, null],
    ['ctrl', 'o', { metaKey: true }, null],
    ['ctrl', 'o', { ctrlKey: true, metaKey: true }, null],
    ['ctrl', 'j', { metaKey: true }, null],
    ['ctrl', 'w', { ctrlKey: true, altKey: true }, null],
    ['ctrl', '=', { ctrlKey: true, altKey: true }, { type: 'fontBigger' }],
    ['meta', 'o', { metaKey: true }, { type: 'open' }],
    ['meta', 'o', { ctrlKey: true }, null],
    ['meta', 'w', { metaKey: true }, { type: 'close' }],
    ['meta', 'd', { ctrlKey: true }, null],
  ])('mod %s: %s %o gives %o', (mod, k, mods, expected) => {
    expect(new Keymap({ mod }).keydown(key(k, mods))).toEqual(expected);
  });
});

describe('Keymap.selectsAll', () => {
  it.each([
    ['ctrl', 'a', { ctrlKey: true }, true],
    ['ctrl', 'A', { ctrlKey: true, shiftKey: true }, true],
    ['ctrl', 'a', { metaKey: true }, false],
    ['meta', 'a', { metaKey: true }, true],
    ['meta', 'a', { ctrlKey: true }, false],
    ['ctrl', 'a', {}, false],
    ['ctrl', 'o', { ctrlKey: true }, false],
  ])('with %s as the command modifier, %s %o: %s', (mod, k, mods, expected) => {
    const keymap = new Keymap({ mod });
    expect(keymap.selectsAll(key(k, mods))).toBe(expected);
    // The engine selects: the keymap has no action that would take the key from it.
    if (expected) expect(keymap.keydown(key(k, mods))).toBeNull();
  });
});

describe('Keymap "g" chord', () => {
  const top = { type: 'top' };
  it.each([
    ['within 500 ms', [['g', { timeStamp: 1000 }], ['g', { timeStamp: 1500 }]], [null, top]],
    [
      'after 501 ms the second waits for a third',
      [['g', { timeStamp: 1000 }], ['g', { timeStamp: 1501 }], ['g', { timeStamp: 1600 }]],
      [null, null, top],
    ],
    [
      'another key in between breaks it',
      [['g', { timeStamp: 0 }], ['x', { timeStamp: 10 }], ['g', { timeStamp: 20 }], ['g', { timeStamp: 30 }]],
      [null, null, null, top],
    ],
    [
      'a modifier key alone breaks it',
      [['g', { timeStamp: 0 }], ['Shift', { timeStamp: 10, shiftKey: true }], ['g', { timeStamp: 20 }]],
      [null, null, null],
    ],
    [
      'a key eaten by the foreign modifier breaks it',
      [['g', { timeStamp: 0 }], ['g', { timeStamp: 10, metaKey: true }], ['g', { timeStamp: 20 }]],
      [null, null, null],
    ],
    [
      'a third quick "g" starts a new chord',
      [['g', { timeStamp: 0 }], ['g', { timeStamp: 100 }], ['g', { timeStamp: 200 }], ['g', { timeStamp: 300 }]],
      [null, top, null, top],
    ],
  ])('%s', (_, keys, expected) => {
    expect(press(new Keymap({ mod: 'ctrl' }), keys)).toEqual(expected);
  });

  it('keeps the time of a lone "g" pending and clears it on the next key', () => {
    const keymap = new Keymap({ mod: 'ctrl' });
    keymap.keydown(key('g', { timeStamp: 42 }));
    expect(keymap.pendingG).toBe(42);
    keymap.keydown(key('Escape'));
    expect(keymap.pendingG).toBeNull();
  });
});

describe('Keymap holds', () => {
  it('starts on the first key-down, repeats, and ends on key-up', () => {
    const keymap = new Keymap({ mod: 'ctrl' });
    expect(keymap.keydown(key('j'))).toEqual({ type: 'holdStart', dir: 1 });
    expect(keymap.keydown(key('j', { repeat: true }))).toEqual({ type: 'holdRepeat' });
    expect(keymap.keydown(key('j', { repeat: true }))).toEqual({ type: 'holdRepeat' });
    expect(keymap.keyup(key('j'))).toEqual({ type: 'holdEnd' });
    expect(keymap.heldKey).toBeNull();
    expect(keymap.keyup(key('j'))).toBeNull();
  });

  it('lets a newer hold key take over', () => {
    const keymap = new Keymap({ mod: 'ctrl' });
    keymap.keydown(key('j'));
    expect(keymap.keydown(key('k'))).toEqual({ type: 'holdStart', dir: -1 });
    expect(keymap.heldKey).toBe('k');
    expect(keymap.keyup(key('j'))).toBeNull();
    expect(keymap.keyup(key('k'))).toEqual({ type: 'holdEnd' });
  });

  it.each([
    ['j', 'J'],
    ['j', 'j'],
    ['ArrowDown', 'arrowdown'],
  ])('a hold on %s ends on the key-up of %s', (down, up) => {
    const keymap = new Keymap({ mod: 'ctrl' });
    keymap.keydown(key(down));
    expect(keymap.keyup(key(up, { shiftKey: true }))).toEqual({ type: 'holdEnd' });
  });

  it('answers a repeat with no hold started with holdRepeat and starts nothing', () => {
    const keymap = new Keymap({ mod: 'ctrl' });
    expect(keymap.keydown(key('k', { repeat: true }))).toEqual({ type: 'holdRepeat' });
    expect(keymap.heldKey).toBeNull();
    expect(keymap.keyup(key('k'))).toBeNull();
  });

  it('ignores key-ups of other keys while a hold lasts', () => {
    const keymap = new Keymap({ mod: 'ctrl' });
    keymap.keydown(key('ArrowUp'));
    expect(keymap.keyup(key('Shift'))).toBeNull();
    expect(keymap.heldKey).toBe('ArrowUp');
  });

  it('hands out fresh action records', () => {
    const keymap = new Keymap({ mod: 'ctrl' });
    keymap.keydown(key('d')).dir = 99;
    expect(keymap.keydown(key('d'))).toEqual({ type: 'halfPage', dir: 1 });
  });
});

describe('keyInfo', () => {
  it('copies just the fields the keymap reads', () => {
    const event = new KeyboardEvent('keydown', { key: 'J', shiftKey: true, altKey: true, repeat: true });
    expect(keyInfo(event)).toEqual({
      key: 'J',
      shiftKey: true,
      metaKey: false,
      ctrlKey: false,
      altKey: true,
      repeat: true,
      timeStamp: event.timeStamp,
    });
  });
});
