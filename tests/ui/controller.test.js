import { describe, expect, it, vi } from 'vitest';
import { Controller, nextHeadingTop } from '../../ui/reader/controller.js';

const SETTINGS = { followSystem: false, appearance: 'light', style: 'clean', themedSource: 'omarchy', palette: 'tokyo-night', fontSize: 17 };

/** A controller over fakes; `keymap` answers with `action`. */
function setUp({ path = '/docs/a.md', opening = false, height = 600, action = null, env } = {}) {
  const root = document.createElement('main');
  root.innerHTML = '<h2 id="one">One</h2><p>text <a href="#one">self</a></p><h2 id="two">Two</h2>';
  document.body.replaceChildren(root);
  const tops = { one: 100, two: 900 };
  const d = {
    shell: {
      saveSettings: vi.fn(async () => null),
      openExternal: vi.fn(async () => null),
      revealFile: vi.fn(async () => null),
      openPaths: vi.fn(async () => null),
      openSettings: vi.fn(async () => null),
      pickFile: vi.fn(async () => null),
      close: vi.fn(async () => null),
      rememberPosition: vi.fn(async () => null),
      copyText: vi.fn(async () => null),
    },
    root,
    target: { top: 0, max: 5000 },
    view: {
      path,
      isOpening: opening,
      load: vi.fn(async function load(next) {
        this.path = next;
      }),
      refreshDiagrams: vi.fn(),
      anchor: (id) => root.querySelector(`#${id}`),
      topOf: (el) => tops[el.id] ?? 0,
      goalOf(el, aim = (top) => top) {
        return () => aim(this.topOf(el));
      },
      roughTopOf: (el) => tops[el.id] ?? 0,
      keepToEnd: vi.fn(),
      showAll: vi.fn(),
      marks: () => [],
    },
    scroller: { startHold: vi.fn(), stopHold: vi.fn(), scrollBy: vi.fn(), scrollTo: vi.fn(), cancel: vi.fn() },
    keymap: { keydown: vi.fn(() => action), keyup: vi.fn(() => null), selectsAll: vi.fn((key) => key.key === 'a') },
    search: { isOpen: false, hasHits: false, index: -1, counter: '', open: vi.fn(), close: vi.fn(), hide: vi.fn(), next: vi.fn(), prev: vi.fn() },
    outline: { handleKey: vi.fn(() => false), toggle: vi.fn(), close: vi.fn() },
    hint: { show: vi.fn() },
    hints: { handleKey: vi.fn(() => false), open: vi.fn(), close: vi.fn() },
    marks: { targets: vi.fn(() => []) },
    settings: SETTINGS,
    env: env ?? { systemDark: false, omarchy: null },
    viewportHeight: () => height,
    viewportWidth: () => 800,
  };
  return { c: new Controller(d), d };
}

/** Where the last scroll asked to go; a destination may be asked for on every frame. */
function lastDestination(d) {
  const [y] = d.scroller.scrollTo.mock.lastCall;
  return typeof y === 'function' ? y() : y;
}

const keyEvent = (key, target = document.body) => ({ key, target, preventDefault: vi.fn() });

describe('nextHeadingTop', () => {
  it.each([
    [[100, 500, 900], 100, 1, 500],
    [[100, 500, 900], 497, 1, 900],
    [[100, 500, 900], 900, 1, null],
    [[100, 500, 900], 500, -1, 100],
    [[100, 500, 900], 103, -1, null],
    [[], 0, 1, null],
  ])('tops %j from %i in direction %i', (tops, current, dir, expected) => {
    expect(nextHeadingTop(tops, current, dir)).toBe(expected);
  });
});

describe('key handling', () => {
  it('leaves keys typed in a form field alone', () => {
    const { c, d } = setUp({ action: { type: 'top' } });
    const input = document.createElement('input');
    document.body.append(input);
    const event = keyEvent('g', input);
    c.handleKeyDown(event);
    expect(d.keymap.keydown).not.toHaveBeenCalled();
    expect(event.preventDefault).not.toHaveBeenCalled();
  });

  it('shows the whole document for select all and leaves the selecting to the engine', () => {
    const { c, d } = setUp({ action: null });
    const event = keyEvent('a');
    c.handleKeyDown(event);
    expect(d.view.showAll).toHaveBeenCalledTimes(1);
    expect(event.preventDefault).not.toHaveBeenCalled();
    c.handleKeyDown(keyEvent('j'));
    expect(d.view.showAll).toHaveBeenCalledTimes(1);
  });

  it('offers keys to the outline first, then Escape to the search, then the keymap', () => {
    const { c, d } = setUp({ action: { type: 'top' } });
    d.outline.handleKey.mockReturnValueOnce(true);
    const consumed = keyEvent('j');
    c.handleKeyDown(consumed);
    expect(consumed.preventDefault).toHaveBeenCalled();
    expect(d.keymap.keydown).not.toHaveBeenCalled();

    d.search.hasHits = true;
    c.handleKeyDown(keyEvent('Escape'));
    expect(d.search.close).toHaveBeenCalled();
    expect(d.keymap.keydown).not.toHaveBeenCalled();

    const plain = keyEvent('g');
    c.handleKeyDown(plain);
    expect(plain.preventDefault).toHaveBeenCalled();
    expect(d.scroller.scrollTo).toHaveBeenCalledWith(0);
  });
});

describe('dispatch', () => {
  it.each([
    [90, 45],
    [600, 552],
  ])('pages by %i px of view as %i px', async (height, step) => {
    const { c, d } = setUp({ height });
    await c.dispatch({ type: 'page', dir: 1 });
    expect(d.scroller.scrollBy).toHaveBeenCalledWith(step);
  });

  it('opens the outline at the heading above the position', async () => {
    const { c, d } = setUp();
    d.target.top = 903;
    await c.dispatch({ type: 'outline' });
    expect(d.outline.toggle).toHaveBeenCalledWith([expect.objectContaining({ id: 'one' }), expect.objectContaining({ id: 'two' })], 1);
  });

  it('jumps between headings and stays put without one', async () => {
    const { c, d } = setUp();
    await c.dispatch({ type: 'nextHeading' });
    expect(lastDestination(d)).toBe(100);
    d.target.top = 900;
    await c.dispatch({ type: 'nextHeading' });
    expect(d.scroller.scrollTo).toHaveBeenCalledTimes(1);
  });

  it.each([
    ['down: the first heading of a wrapper not laid out', 0, 'nextHeading', 'one'],
    ['up: the last heading of a wrapper not laid out', 2000, 'prevHeading', 'three'],
  ])('jumps to the exact place of a heading found by its wrapper\'s top, %s', async (_name, from, type, expected) => {
    const { c, d } = setUp();
    d.root.innerHTML = '<h2 id="one">One</h2><h2 id="two">Two</h2><h2 id="three">Three</h2>';
    // All three sit in one wrapper whose top is 500; laid out, they are at 520, 700 and 880.
    d.view.roughTopOf = () => 500;
    d.view.topOf = (el) => ({ one: 520, two: 700, three: 880 })[el.id];
    d.target.top = from;
    await c.dispatch({ type });
    expect(lastDestination(d)).toBe(d.view.topOf(d.root.querySelector(`#${expected}`)));
  });

  it('lays out the end of the document before going to the bottom', async () => {
    const { c, d } = setUp();
    d.view.keepToEnd.mockImplementation(() => (d.target.max = 7000));
    await c.dispatch({ type: 'bottom' });
    expect(lastDestination(d)).toBe(7000);
  });

  it('shows the hint and saves nothing while following the Omarchy theme', async () => {
    const omarchy = { background: '#000000', foreground: '#ffffff', normal: Array(8).fill('#ffffff'), bright: Array(8).fill('#ffffff'), light: false };
    const { c, d } = setUp({ env: { systemDark: false, omarchy } });
    c.settings = { ...SETTINGS, style: 'themed' };
    await c.dispatch({ type: 'toggleVariant' });
    expect(d.hint.show).toHaveBeenCalledWith('Following Omarchy theme');
    expect(d.shell.saveSettings).not.toHaveBeenCalled();
  });

  it('saves style and size steps', async () => {
    const { c, d } = setUp();
    await c.dispatch({ type: 'cycleStyle' });
    await c.dispatch({ type: 'fontBigger' });
    expect(d.shell.saveSettings.mock.calls.map(([s]) => [s.style, s.fontSize])).toEqual([['book', 17], ['book', 18]]);
  });

  it('hands a picked file to a new window when a document is shown, else loads it here', async () => {
    const shown = setUp();
    shown.d.shell.pickFile.mockResolvedValue('/b.md');
    await shown.c.dispatch({ type: 'open' });
    expect(shown.d.shell.openPaths).toHaveBeenCalledWith(['/b.md']);
    expect(shown.d.view.load).not.toHaveBeenCalled();
    expect(shown.d.shell.pickFile).toHaveBeenCalledWith('/docs');

    const empty = setUp({ path: null });
    empty.d.shell.pickFile.mockResolvedValue('/b.md');
    await empty.c.dispatch({ type: 'open' });
    expect(empty.d.view.load).toHaveBeenCalledWith('/b.md');
    expect(empty.d.shell.pickFile).toHaveBeenCalledWith(null);
  });
});

describe('history', () => {
  it('remembers the document left and goes back to its place', async () => {
    const { c, d } = setUp();
    d.target.top = 321;
    await c.navigate('/docs/b.md', 'x');
    expect(d.view.load).toHaveBeenLastCalledWith('/docs/b.md', { hash: 'x' });
    await c.dispatch({ type: 'back' });
    expect(d.view.load).toHaveBeenLastCalledWith('/docs/a.md', { top: 321 });
    await c.dispatch({ type: 'back' });
    expect(d.view.load).toHaveBeenCalledTimes(2);
  });

  it('keeps the place of the document left for its next opening', async () => {
    const { c, d } = setUp();
    await c.navigate('/docs/b.md', null);
    expect(d.shell.rememberPosition).toHaveBeenCalledWith('/docs/a.md', expect.objectContaining({ index: expect.any(Number) }));
  });

  it('goes back from an anchor jump by scrolling, without loading', async () => {
    const { c, d } = setUp();
    d.target.top = 40;
    c.followLink(d.root.querySelector('a[href="#one"]'));
    expect(lastDestination(d)).toBe(100);
    d.target.top = 100;
    await c.dispatch({ type: 'back' });
    expect(lastDestination(d)).toBe(40);
    expect(d.view.load).not.toHaveBeenCalled();
    expect(c.history.size).toBe(0);
  });

  it('pushes nothing for an anchor that is not in the document', () => {
    const { c } = setUp();
    const link = document.createElement('a');
    link.setAttribute('href', '#nowhere');
    c.followLink(link);
    expect(c.history.size).toBe(0);
  });

  it('pushes nothing while a load is in progress or nothing is shown', async () => {
    for (const options of [{ opening: true }, { path: null }]) {
      const { c } = setUp(options);
      await c.openDropped('/docs/b.md');
      expect(c.history.size).toBe(0);
    }
  });
});

describe('link clicks', () => {
  const click = (c, href, target) => {
    const link = document.createElement('a');
    if (href !== null) link.setAttribute('href', href);
    (target ?? c.d.root).append(link);
    const event = { target: link, preventDefault: vi.fn() };
    c.handleLinkClick(event);
    return event;
  };

  it('scrolls to anchors, opens other documents here, and hands the rest to the desktop', () => {
    const { c, d } = setUp();
    click(c, '#two');
    expect(lastDestination(d)).toBe(900);
    click(c, '#');
    expect(lastDestination(d)).toBe(0);
    click(c, 'other.md#x');
    expect(d.view.load).toHaveBeenLastCalledWith('/docs/other.md', { hash: 'x' });
    click(c, 'https://example.org');
    click(c, 'pic.png');
    expect(d.shell.openExternal.mock.calls).toEqual([['https://example.org'], ['/docs/pic.png']]);
    click(c, 'data.zip');
    expect(d.shell.revealFile).toHaveBeenCalledWith('/docs/data.zip');
    expect(click(c, 'tel:1').preventDefault).toHaveBeenCalled();
  });

  it('leaves links outside the document alone', () => {
    const { c } = setUp();
    expect(click(c, '#one', document.body).preventDefault).not.toHaveBeenCalled();
  });
});

describe('feedback', () => {
  it.each([
    ['cycleStyle', {}, 'Book · Light'],
    ['toggleVariant', {}, 'Clean · Dark'],
    ['toggleVariant', { style: 'themed', themedSource: 'fixed' }, 'Themed · Dark'],
    ['fontBigger', {}, 'Font size 18'],
    ['fontSmaller', { fontSize: 12 }, 'Font size 12'],
    ['fontReset', { fontSize: 22 }, 'Font size 17'],
  ])('%s from %j says %s', async (type, settings, text) => {
    const { c, d } = setUp();
    c.settings = { ...SETTINGS, ...settings };
    await c.dispatch({ type });
    expect(d.hint.show).toHaveBeenCalledWith(text);
  });

  // index before → index after, with the bar open or hidden.
  it.each([
    ['n with the bar hidden shows the counter', 'nextMatch', 2, 3, false, '4/17'],
    ['n with the bar open shows nothing: the bar counts', 'nextMatch', 2, 3, true, null],
    ['n from the last match wraps', 'nextMatch', 16, 0, false, 'Search wrapped'],
    ['N from the first match wraps', 'prevMatch', 0, 16, true, 'Search wrapped'],
    ['N with the bar hidden shows the counter', 'prevMatch', 5, 4, false, '5/17'],
  ])('%s', async (_name, type, from, to, open, text) => {
    const { c, d } = setUp();
    Object.assign(d.search, { hasHits: true, isOpen: open, index: from });
    d.search[type === 'nextMatch' ? 'next' : 'prev'].mockImplementation(() => {
      d.search.index = to;
      d.search.counter = `${to + 1}/17`;
    });
    await c.dispatch({ type });
    if (text === null) expect(d.hint.show).not.toHaveBeenCalled();
    else expect(d.hint.show).toHaveBeenCalledWith(text);
  });

  it('says nothing for n without matches', async () => {
    const { c, d } = setUp();
    await c.dispatch({ type: 'nextMatch' });
    expect(d.hint.show).not.toHaveBeenCalled();
  });
});

describe('hints', () => {
  const rects = (element, boxes) => {
    const made = boxes.map(([top, left]) => ({ top, left, bottom: top + 20, right: left + 50, width: 50, height: 20 }));
    element.getClientRects = () => made;
    element.getBoundingClientRect = () => made[0] ?? { top: 0, left: 0, bottom: 0, right: 0, width: 0, height: 0 };
  };

  it('labels the links in view after closing the outline and hiding the search bar', async () => {
    const { c, d } = setUp();
    const [inView, below] = [document.createElement('a'), document.createElement('a')];
    inView.setAttribute('href', '#one');
    below.setAttribute('href', '#two');
    d.root.append(inView, below);
    rects(inView, [[100, 10]]);
    rects(below, [[700, 10]]);
    rects(d.root.querySelector('p a'), []);
    await c.dispatch({ type: 'linkHints' });
    expect(d.outline.close).toHaveBeenCalled();
    expect(d.search.hide).toHaveBeenCalled();
    const [targets, onPick] = d.hints.open.mock.calls[0];
    expect(targets).toEqual([inView]);
    onPick(inView);
    expect(lastDestination(d)).toBe(100);
    expect(c.history.size).toBe(1);
  });

  it('says so when there is nothing to label', async () => {
    const { c, d } = setUp();
    for (const link of d.root.querySelectorAll('a')) rects(link, []);
    await c.dispatch({ type: 'linkHints' });
    await c.dispatch({ type: 'codeHints' });
    expect(d.hints.open).not.toHaveBeenCalled();
    expect(d.hint.show.mock.calls).toEqual([['No links in view'], ['No code blocks in view']]);
  });

  it('copies the picked code block without its closing newline and says so', async () => {
    const { c, d } = setUp();
    const block = document.createElement('pre');
    block.innerHTML = '<code>let x = 1;\n  x += 1;\n</code>';
    d.root.append(block);
    rects(block, [[10, 10]]);
    await c.dispatch({ type: 'codeHints' });
    await d.hints.open.mock.calls[0][1](block);
    expect(d.shell.copyText).toHaveBeenCalledWith('let x = 1;\n  x += 1;');
    expect(d.hint.show).toHaveBeenCalledWith('Copied');

    d.shell.copyText.mockRejectedValueOnce('no clipboard');
    await c.copyCode(block);
    expect(d.hint.show).toHaveBeenLastCalledWith('Could not copy');
  });

  it('gives every key to an open picker first', () => {
    const { c, d } = setUp({ action: { type: 'top' } });
    d.hints.handleKey.mockReturnValueOnce(true);
    const event = keyEvent('o');
    c.handleKeyDown(event);
    expect(event.preventDefault).toHaveBeenCalled();
    expect(d.outline.handleKey).not.toHaveBeenCalled();
    expect(d.keymap.keydown).not.toHaveBeenCalled();
  });
});

describe('change jumps', () => {
  it('jumps to the next and previous change, wrapping round, and says when there are none', async () => {
    const { c, d } = setUp();
    const [one, two] = [d.root.querySelector('#one'), d.root.querySelector('#two')];
    await c.dispatch({ type: 'nextChange' });
    expect(d.hint.show).toHaveBeenCalledWith('No changes');

    d.marks.targets.mockReturnValue([one, two]);
    d.target.top = 300;
    await c.dispatch({ type: 'nextChange' });
    expect(lastDestination(d)).toBe(900);
    d.target.top = 900;
    await c.dispatch({ type: 'nextChange' });
    expect(lastDestination(d)).toBe(100);
    d.target.top = 100;
    await c.dispatch({ type: 'prevChange' });
    expect(lastDestination(d)).toBe(900);
  });

  it('aims at a change below the bottom as the bottom, so the next press wraps', async () => {
    const { c, d } = setUp();
    d.target.max = 500;
    d.target.top = 500;
    d.marks.targets.mockReturnValue([d.root.querySelector('#one'), d.root.querySelector('#two')]);
    await c.dispatch({ type: 'nextChange' });
    expect(lastDestination(d)).toBe(100);
  });
});
