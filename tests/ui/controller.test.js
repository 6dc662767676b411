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
    },
    root,
    target: { top: 0, max: 5000 },
    view: {
      path,
      isOpening: opening,
      load: vi.fn(async () => {}),
      refreshDiagrams: vi.fn(),
      anchor: (id) => root.querySelector(`#${id}`),
      topOf: (el) => tops[el.id] ?? 0,
    },
    scroller: { startHold: vi.fn(), stopHold: vi.fn(), scrollBy: vi.fn(), scrollTo: vi.fn(), cancel: vi.fn() },
    keymap: { keydown: vi.fn(() => action), keyup: vi.fn(() => null) },
    search: { isOpen: false, hasHits: false, open: vi.fn(), close: vi.fn(), next: vi.fn(), prev: vi.fn() },
    outline: { handleKey: vi.fn(() => false), toggle: vi.fn(), close: vi.fn() },
    hint: { show: vi.fn() },
    settings: SETTINGS,
    env: env ?? { systemDark: false, omarchy: null },
    viewportHeight: () => height,
  };
  return { c: new Controller(d), d };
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
    expect(d.scroller.scrollTo).toHaveBeenLastCalledWith(100);
    d.target.top = 900;
    await c.dispatch({ type: 'nextHeading' });
    expect(d.scroller.scrollTo).toHaveBeenCalledTimes(1);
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
    expect(d.scroller.scrollTo).toHaveBeenLastCalledWith(900);
    click(c, '#');
    expect(d.scroller.scrollTo).toHaveBeenLastCalledWith(0);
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
