import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { documentBlocks } from '../../ui/reader/block_groups.js';
import { DocumentView, SLICE_BUDGET_MS, showEmptyState, waitForImages } from '../../ui/reader/document_view.js';
import { drawnSvg } from '../../ui/reader/render/diagrams.js';
import { renderSlices } from '../../ui/reader/render/slices.js';
import { cssEscape } from './support/css_escape.js';
import { renderFragment } from './support/render_whole.js';

const mermaid = vi.hoisted(() => ({ renders: [] }));
// The host's drawer, as a stand-in that draws at once.
vi.mock('../../ui/reader/render/diagram_drawer.js', () => ({
  diagramDrawer: () => ({
    prepare() {},
    initialize() {},
    render: async (id, source) => {
      mermaid.renders.push(source);
      return { svg: `<svg id="${id}"></svg>` };
    },
  }),
}));

// jsdom has no layout: every top-level block of the document is a 100 px
// block, a viewport shows 300 px, and `grow` makes blocks after `grow.after`
// start lower (as a late image or diagram would).
const BLOCK = 100;
const VIEWPORT = 300;
let layout;

function createPage() {
  const root = document.createElement('main');
  root.id = 'content';
  document.body.append(root);
  const target = {
    value: 0,
    writes: 0,
    get max() {
      return Math.max(0, documentBlocks(root).length * BLOCK + layout.grow.by - VIEWPORT);
    },
    get top() {
      return this.value;
    },
    set top(value) {
      this.writes += 1;
      this.value = Math.min(Math.max(value, 0), this.max);
    },
  };
  layout = { root, target, grow: { after: Infinity, by: 0 } };
  return { root, target };
}

function fakeRect() {
  const blocks = documentBlocks(layout.root);
  const index = Math.max(0, blocks.findIndex((block) => block.contains(this)));
  const top = index * BLOCK + (index > layout.grow.after ? layout.grow.by : 0) - layout.target.top;
  return { top, bottom: top + BLOCK, left: 0, right: 0, width: 0, height: BLOCK, x: 0, y: top };
}

function createShell(files = {}, platform = 'linux') {
  const shell = {
    platform,
    files,
    readMarkdown: vi.fn(async (path) => {
      if (!(path in files)) throw 'No such file or directory (os error 2)';
      return files[path];
    }),
    watchFile: vi.fn(async () => null),
    awaitFile: vi.fn(async () => null),
    /** Reading anchors remembered by path. */
    positions: {},
    readingPosition: vi.fn(async (path) => shell.positions[path] ?? null),
    setTitle: vi.fn(async () => undefined),
    imageUrl: vi.fn((path) => `local:${path}`),
  };
  return shell;
}

function deferred() {
  let resolve;
  let reject;
  const promise = new Promise((yes, no) => {
    resolve = yes;
    reject = no;
  });
  return { promise, resolve, reject };
}

function setup(files, platform, options, slices = { render: renderSlices }) {
  const shell = createShell(files, platform);
  const { root, target } = createPage();
  const view = new DocumentView(shell, root, target, slices, options);
  const replaced = [];
  view.onReplace = (isNewDocument) => replaced.push({ isNewDocument, before: root.textContent });
  view.onRender = vi.fn();
  return { shell, root, target, view, replaced };
}

const paragraphs = (...names) => names.map((name) => `Paragraph ${name}.`).join('\n\n');
const texts = (root) => documentBlocks(root).map((child) => child.textContent.trim());
/** The document's markup without its wrappers. */
const markup = (root) => [...root.children].map((child) => (child.classList.contains('blocks') ? child.innerHTML : child.outerHTML)).join('');

// Sections of about 70 KB: the document comes in many slices and fills several wrappers.
const SECTION_COUNT = 8;
function largeDocument(extra = '') {
  let text = '';
  for (let i = 0; i < SECTION_COUNT; i += 1) text += `# Part\n\n${'word '.repeat(14000)}${extra}\n\n`;
  return text;
}

/**
 * `view.load` with zero-delay timers faked: runs the view's tasks one at a
 * time until the load returns, its first screen in.
 */
async function loadTaskByTask(view, ...args) {
  let returned = false;
  const loading = view.load(...args).finally(() => {
    returned = true;
  });
  for (let turns = 0; !returned; turns += 1) {
    expectMoreTurns(turns);
    await vi.advanceTimersToNextTimerAsync();
  }
  return loading;
}

/** Far more turns than any load here takes: a view that fails fails the test instead of looping forever. */
const MOST_TURNS = 10_000;

function expectMoreTurns(turns) {
  if (turns >= MOST_TURNS) throw new Error(`the view did not get there in ${MOST_TURNS} turns`);
}

beforeEach(() => {
  vi.stubGlobal('CSS', { escape: cssEscape });
  // The tests step the view's tasks with fake timers: without a message channel, tasks start from timers.
  vi.stubGlobal('MessageChannel', undefined);
  // Frames come from the same clock as the tasks.
  vi.stubGlobal('requestAnimationFrame', (callback) => setTimeout(() => callback(performance.now()), 16));
  vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(fakeRect);
  mermaid.renders.length = 0;
});

afterEach(() => {
  vi.useRealTimers();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
  document.body.replaceChildren();
});

describe('load', () => {
  it('shows the document, names the window, watches the file and calls back in order', async () => {
    const { shell, root, view, replaced } = setup({ '/docs/guide/a.md': '# Heading\n\nText.' });
    root.textContent = 'old';
    await view.load('/docs/guide/a.md');

    expect(markup(root)).toBe('<h1 id="user-content-heading">Heading</h1>\n<p>Text.</p>\n');
    expect(replaced).toEqual([{ isNewDocument: true, before: 'old' }]);
    expect(shell.setTitle.mock.calls).toEqual([['a.md']]);
    expect(shell.watchFile.mock.calls).toEqual([['/docs/guide/a.md']]);
    expect([view.path, view.isOpening]).toEqual(['/docs/guide/a.md', false]);
    await view.settled;
    expect(view.onRender).toHaveBeenCalledTimes(1);
  });

  it('tells the reader\'s activity of each document it opens, as the reader watches it come, but not of a reload', async () => {
    const activity = { rests: () => true, note: vi.fn() };
    const { shell, view } = setup({ '/a.md': 'One.', '/b.md': 'Two.' }, 'linux', { activity });
    await view.load('/a.md');
    shell.files['/a.md'] = 'One, edited.';
    await view.reload();
    await view.load('/b.md');
    expect(activity.note).toHaveBeenCalledTimes(2);
  });

  it('puts the first screen in as soon as the faces it waits for arrive, in their task', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const faces = deferred();
    document.fonts = { load: vi.fn(() => faces.promise) };
    document.documentElement.style.setProperty('--font-body', 'Body Face');
    const { root, view } = setup({ '/a.md': 'Some text here.' });
    const loading = view.load('/a.md');
    // Zero-delay tasks only: the faces' wait limit is far off.
    for (let turn = 0; turn < 50; turn += 1) await vi.advanceTimersByTimeAsync(1);
    expect(document.fonts.load).toHaveBeenCalled();
    expect(root.textContent).toBe('');
    faces.resolve([]);
    await new Promise((resolve) => setImmediate(resolve));
    expect(root.textContent).toContain('here.');
    await loading;
    delete document.fonts;
    document.documentElement.style.removeProperty('--font-body');
  });

  it('keeps the previous content on screen while opening', async () => {
    const { shell, root, view } = setup({ '/a.md': 'A' });
    await view.load('/a.md');
    const read = deferred();
    shell.readMarkdown.mockReturnValueOnce(read.promise);
    const loading = view.load('/b.md');
    expect([view.isOpening, root.textContent.trim()]).toEqual([true, 'A']);
    read.resolve('B');
    await loading;
    expect([view.isOpening, root.textContent.trim()]).toEqual([false, 'B']);
  });

  it.each([
    ['the first answer arrives first, with a text', 'first', 'resolve'],
    ['the first answer arrives first, with a failure', 'first', 'reject'],
    ['the first answer arrives last, with a text', 'last', 'resolve'],
    ['the first answer arrives last, with a failure', 'last', 'reject'],
  ])('two quick loads show only the second: %s', async (_name, order, outcome) => {
    const { shell, root, view, replaced } = setup();
    const first = deferred();
    const second = deferred();
    shell.readMarkdown.mockReturnValueOnce(first.promise).mockReturnValueOnce(second.promise);
    const loadingA = view.load('/d/a.md');
    const loadingB = view.load('/d/b.md');
    const answerFirst = () => (outcome === 'resolve' ? first.resolve('# A') : first.reject('Permission denied (os error 13)'));
    if (order === 'first') {
      answerFirst();
      await loadingA;
      second.resolve('# B');
    } else {
      second.resolve('# B');
      await loadingB;
      answerFirst();
    }
    await Promise.all([loadingA, loadingB]);

    expect(markup(root)).toBe('<h1 id="user-content-b">B</h1>\n');
    expect(shell.setTitle.mock.calls).toEqual([['b.md']]);
    expect(shell.watchFile.mock.calls).toEqual([['/d/b.md']]);
    expect(replaced.map((call) => call.isNewDocument)).toEqual([true]);
    expect(view.path).toBe('/d/b.md');
  });

  it.each([
    ['a host error string', 'linux', 'Permission denied (os error 13)', 'Permission denied (os error 13)', 'Ctrl+O'],
    ['an error object', 'macos', new Error('Is a directory (os error 21)'), 'Is a directory (os error 21)', '⌘O'],
  ])('a read failure shows the error state: %s', async (_name, platform, failure, message, shortcut) => {
    const { shell, root, view, replaced } = setup({ '/a.md': 'A' }, platform);
    await view.load('/a.md');
    shell.setTitle.mockClear();
    shell.watchFile.mockClear();
    shell.readMarkdown.mockRejectedValueOnce(failure);
    await view.load('/b.md');

    expect(markup(root)).toBe(
      `<div class="empty"><p>${message}</p>` +
        `<p class="empty-hint">Drop another markdown file here, or press ${shortcut} to choose one.</p></div>`,
    );
    expect(replaced.map((call) => call.isNewDocument)).toEqual([true, true]);
    expect([view.path, view.isOpening]).toEqual([null, false]);
    expect(shell.setTitle).not.toHaveBeenCalled();
    // Awaited, so that the file is shown once it can be read.
    expect(shell.watchFile).not.toHaveBeenCalled();
    expect(shell.awaitFile.mock.calls).toEqual([['/b.md']]);
    await view.settled;
  });

  it('treats a rendering failure like a read failure', async () => {
    const { shell, root, view } = setup({ '/a.md': '![x](pic.png)' });
    shell.imageUrl.mockImplementation(() => {
      throw new Error('cannot map the image');
    });
    await view.load('/a.md');
    expect(root.querySelector('.empty p').textContent).toBe('cannot map the image');
    expect(view.path).toBeNull();
  });

  it('resolves image sources against the document directory through the shell', async () => {
    const { root, view } = setup({
      '/home/u/notes/a.md': '![](pic.png?v=2#x) ![](my%20pic.png) ![](../img/b.png) ![](/abs/c.png) ![](//cdn.example/d.png)',
    });
    await view.load('/home/u/notes/a.md');
    expect([...root.querySelectorAll('img')].map((img) => img.getAttribute('src'))).toEqual([
      'local:/home/u/notes/pic.png',
      'local:/home/u/notes/my pic.png',
      'local:/home/u/img/b.png',
      'local:/abs/c.png',
      'https://cdn.example/d.png',
    ]);
  });

  it.each([
    [
      'a table of text before the body',
      '---\ntitle: <b>x</b>\n---\n# Start',
      '<table class="frontmatter">\n<tbody>\n<tr>\n<th scope="row">title</th>\n<td>&lt;b&gt;x&lt;/b&gt;</td>\n</tr>\n</tbody>\n</table>\n' +
        '<h1 id="user-content-start">Start</h1>\n',
    ],
    ['empty front matter shows no block', '---\n---\n# Start', '<h1 id="user-content-start">Start</h1>\n'],
  ])('front matter is %s', async (_name, text, expected) => {
    const { root, view } = setup({ '/a.md': text });
    await view.load('/a.md');
    expect(markup(root)).toBe(expected);
  });
});

describe('positioning', () => {
  const doc = `# Top\n\n${paragraphs(1, 2, 3, 4, 5)}\n\n<a name="old"></a>\n\n${paragraphs(6, 7)}\n\nNote[^n] again[^n]\n\n[^n]: Text.`;

  it.each([
    ['a hash with an element', { hash: 'top' }, 0],
    ['a footnote back reference id with a ":"', { hash: 'fnref1:1' }, 9 * BLOCK - 24],
    ['an a element named by the hash', { hash: 'old' }, 6 * BLOCK - 24],
    ['a missing hash falls back to top', { hash: 'nowhere', top: 250 }, 250],
    ['top alone', { top: 250 }, 250],
    ['no options', undefined, 0],
    ['a top beyond the end is clamped by the target', { top: 99999 }, 'max'],
  ])('first positioning: %s', async (_name, options, expected) => {
    const { target, view } = setup({ '/a.md': doc });
    target.value = 40;
    await view.load('/a.md', options);
    expect(target.top).toBe(expected === 'max' ? target.max : expected);
  });

  it('anchor prefers ids, and gives null for missing or empty ids', async () => {
    const { root, view } = setup({ '/a.md': '<a name="x"></a>\n\n<p id="x">id</p>' });
    await view.load('/a.md');
    expect(view.anchor('x')).toBe(root.querySelector('p#user-content-x'));
    expect([view.anchor(''), view.anchor(undefined), view.anchor('y')]).toEqual([null, null, null]);
  });

  it('topOf keeps 24 px above the element and is never negative', async () => {
    const { root, target, view } = setup({ '/a.md': paragraphs(1, 2, 3, 4, 5) });
    await view.load('/a.md');
    target.top = 100;
    expect(view.topOf(documentBlocks(root)[3])).toBe(3 * BLOCK - 24);
    expect(view.topOf(documentBlocks(root)[0])).toBe(0);
  });

  it('goalOf follows its element as content moves, and keeps its last place once the element is gone', async () => {
    const { root, target, view } = setup({ '/a.md': paragraphs(1, 2, 3, 4, 5) });
    await view.load('/a.md');
    target.top = 100;
    const fourth = documentBlocks(root)[3];
    const goal = view.goalOf(fourth, (top) => top + 1);
    expect(goal()).toBe(3 * BLOCK - 24 + 1);
    // Content laid out above it moves it down.
    layout.grow = { after: 1, by: 50 };
    expect(goal()).toBe(3 * BLOCK + 50 - 24 + 1);
    // Unwrapped or replaced, it would measure at the viewport's top.
    fourth.remove();
    expect(goal()).toBe(3 * BLOCK + 50 - 24 + 1);
  });

  it('topOf opens the closed <details> that fold the element, and only those', async () => {
    const { root, view } = setup({
      '/a.md': '<details id="outer"><summary>s</summary>\n<details id="inner"><summary>t</summary>\n<p id="deep">d</p>\n</details>\n</details>\n\n<details id="other"><summary>o</summary>\n<p>x</p>\n</details>',
    });
    await view.load('/a.md');
    const open = () => [...root.querySelectorAll('details[open]')].map((details) => details.id.replace('user-content-', ''));
    view.topOf(root.querySelector('#user-content-inner > summary'));
    expect(open()).toEqual(['outer']);
    view.topOf(view.anchor('deep'));
    expect(open()).toEqual(['outer', 'inner']);
  });

  // An image that loads after the first positioning, making the page longer.
  async function loadWithLateImage(options, readerScrollsTo) {
    const text = `![late](late.png)\n\n${paragraphs(1, 2, 3)}\n\n## Goal\n\n${paragraphs(4, 5, 6, 7)}`;
    const { root, target, view } = setup({ '/a.md': text });
    await view.load('/a.md', options);
    const placed = target.top;
    layout.grow = { after: 0, by: 1000 };
    if (readerScrollsTo !== undefined) target.top = readerScrollsTo;
    const writes = target.writes;
    root.querySelector('img').dispatchEvent(new Event('load'));
    await view.settled;
    return { placed, top: target.top, moved: target.writes > writes };
  }

  it.each([
    ['a top that was clamped is applied again', { top: 900 }, undefined, { placed: 600, top: 900, moved: true }],
    ['a hash is looked up again', { hash: 'goal' }, undefined, { placed: 376, top: 1376, moved: true }],
    ['not when the reader has moved', { top: 900 }, 20, { placed: 600, top: 20, moved: false }],
    ['not without a hash or a top', {}, undefined, { placed: 0, top: 0, moved: false }],
    ['not with a top of 0', { top: 0 }, undefined, { placed: 0, top: 0, moved: false }],
  ])('second positioning once settled: %s', async (_name, options, readerScrollsTo, expected) => {
    const result = await loadWithLateImage(options, readerScrollsTo);
    expect(result).toEqual(expected);
  });
});

describe('remembered reading positions', () => {
  const text = paragraphs(1, 2, 3, 4, 5, 6, 7, 8);

  it('opens a document without a place to go where it was last read', async () => {
    const { shell, target, view } = setup({ '/a.md': text });
    shell.positions['/a.md'] = { index: 4, sig: 'P:Paragraph 5.', offset: 30, ratio: 0.1 };
    await view.load('/a.md');
    expect(target.top).toBe(4 * BLOCK + 30);
  });

  it('falls back to the old ratio when the block is gone, and to the top without a position', async () => {
    const { shell, target, view } = setup({ '/a.md': text, '/b.md': text });
    shell.positions['/a.md'] = { index: 40, sig: 'P:gone', offset: 30, ratio: 0.5 };
    await view.load('/a.md');
    expect(target.top).toBe(0.5 * target.max);
    await view.load('/b.md');
    expect(target.top).toBe(0);
  });

  it.each([
    ['a hash', { hash: 'nowhere' }],
    ['a top, as going back gives', { top: 120 }],
  ])('does not ask for the position when the load names %s', async (_name, options) => {
    const { shell, target, view } = setup({ '/a.md': text });
    shell.positions['/a.md'] = { index: 4, sig: 'P:Paragraph 5.', offset: 30, ratio: 0.1 };
    await view.load('/a.md', options);
    expect(shell.readingPosition).not.toHaveBeenCalled();
    expect(target.top).toBe(options.top ?? 0);
  });

  it('opens the document when the host cannot say where it was', async () => {
    const { shell, root, view } = setup({ '/a.md': text });
    shell.readingPosition.mockRejectedValueOnce('command reading_position not found');
    await view.load('/a.md');
    expect(texts(root)).toHaveLength(8);
  });
});

describe('a file that cannot be read yet', () => {
  it('is watched and shown, named and watched anew, once a change notice comes', async () => {
    const { shell, root, view } = setup({});
    await view.load('/later.md');
    expect(view.path).toBeNull();
    expect(shell.awaitFile.mock.calls).toEqual([['/later.md']]);

    await view.reload(); // a notice that is not the file yet
    expect(root.querySelector('.empty')).not.toBeNull();
    shell.files['/later.md'] = 'Here now';
    await view.reload();
    expect([view.path, root.textContent.trim()]).toEqual(['/later.md', 'Here now']);
    expect(shell.setTitle).toHaveBeenCalledWith('later.md');
    expect(shell.awaitFile).toHaveBeenCalledTimes(2);
    expect(shell.watchFile.mock.calls).toEqual([['/later.md']]);
  });

  it('is shown when it appears while its watch is being made, which sees nothing of it', async () => {
    const { shell, root, view } = setup({});
    const watching = deferred();
    shell.awaitFile.mockReturnValueOnce(watching.promise);
    await view.load('/later.md');
    shell.files['/later.md'] = 'Here now';
    watching.resolve(null);
    await vi.waitFor(() => expect(root.textContent.trim()).toBe('Here now'));
    expect(view.path).toBe('/later.md');
  });

  it('reads once more after the watch is made, and stops there while the file stays unreadable', async () => {
    const { shell, view } = setup({});
    await view.load('/later.md');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(shell.readMarkdown).toHaveBeenCalledTimes(2);
    expect(view.path).toBeNull();
  });

  it('that reads but cannot be rendered is read again only once it changes', async () => {
    const { shell, root, view } = setup({ '/a.md': '![x](pic.png)' });
    shell.imageUrl.mockImplementation(() => {
      throw new Error('cannot map the image');
    });
    await view.load('/a.md');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(shell.readMarkdown).toHaveBeenCalledTimes(1);
    shell.imageUrl.mockImplementation((path) => `local:${path}`);
    await view.reload();
    expect(root.querySelector('img')).not.toBeNull();
  });

  it('is forgotten once another document is opened', async () => {
    const { shell, view } = setup({ '/a.md': 'A' });
    await view.load('/later.md');
    await view.load('/a.md');
    shell.files['/later.md'] = 'Here now';
    delete shell.files['/a.md'];
    await view.reload();
    expect(view.path).toBe('/a.md');
  });
});

describe('large documents', () => {
  // Zero-delay timers are faked; everything else (the rendering's promises) runs.
  const settleMicrotasks = () => new Promise((resolve) => setImmediate(resolve));

  /** Runs the view's pending timers, a turn at a time, while `more()` holds; `onTurn` after each. */
  async function turnWhile(more, onTurn = () => {}) {
    for (let turns = 0; more(); turns += 1) {
      expectMoreTurns(turns);
      vi.runOnlyPendingTimers();
      await settleMicrotasks();
      onTurn();
    }
  }

  it('shows the first screen at once and appends the rest over later turns, with ids unique throughout', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const { root, view } = setup({ '/big.md': largeDocument() });
    await loadTaskByTask(view, '/big.md');
    const seen = () => [documentBlocks(root).length, view.onRender.mock.calls.length];
    const turns = [seen()];
    await turnWhile(() => seen()[0] < 2 * SECTION_COUNT || seen()[1] === 0, () => turns.push(seen()));
    // onRender waits for the complete content.
    expect(turns[0][0]).toBeLessThan(2 * SECTION_COUNT);
    expect(turns.filter(([, rendered]) => rendered > 0)).toEqual([[2 * SECTION_COUNT, 1]]);
    expect(turns.length).toBeGreaterThan(2);
    await view.settled;
    expect([...root.querySelectorAll('h1')].map((h) => h.id.replace('user-content-', ''))).toEqual([
      'part', 'part-1', 'part-2', 'part-3', 'part-4', 'part-5', 'part-6', 'part-7',
    ]);
  });

  it.each([
    ['stays at the end of a document still coming in', () => {}, true],
    ['leaves the end to a reader who moved off it', (target) => {
      target.top -= 300;
    }, false],
    ['stays at the end when the end moved up under it (an estimate turned real)', (target) => {
      layout.grow.by = 0;
      target.top = target.max;
    }, true],
  ])('after a jump to the end, %s', async (_, meanwhile, atEnd) => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const { root, target, view } = setup({ '/big.md': largeDocument() });
    await loadTaskByTask(view, '/big.md');
    layout.grow.by = 500;
    view.keepToEnd();
    target.top = target.max;
    const firstMax = target.max;
    const firstBlocks = documentBlocks(root).length;
    await turnWhile(() => documentBlocks(root).length === firstBlocks);
    meanwhile(target);
    await turnWhile(() => documentBlocks(root).length < 2 * SECTION_COUNT);
    expect(target.max).toBeGreaterThan(firstMax);
    expect(target.top === target.max).toBe(atEnd);
  });

  it('stops appending when another load overtakes it', async () => {
    vi.useFakeTimers();
    const { root, view } = setup({ '/big.md': largeDocument(), '/small.md': 'Small.' });
    await loadTaskByTask(view, '/big.md');
    await vi.advanceTimersToNextTimerAsync();
    await loadTaskByTask(view, '/small.md');
    await vi.runAllTimersAsync();
    expect(markup(root)).toBe('<p>Small.</p>\n');
  });

  it('shows a document opened at its top a little over a screen first, one opened elsewhere a slice first, alike once in', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const text = Array.from({ length: 60 }, (_, i) => `Paragraph ${i} ${'word '.repeat(30)}`).join('\n\n');
    /** The blocks in after each task until all are, and the wrappers' sizes then. */
    const loadInTasks = async (position) => {
      document.body.replaceChildren();
      const { shell, root, view } = setup({ '/a.md': text });
      if (position) shell.positions['/a.md'] = position;
      await loadTaskByTask(view, '/a.md');
      const counts = [documentBlocks(root).length];
      await turnWhile(() => counts.at(-1) < 60, () => counts.push(documentBlocks(root).length));
      await vi.runAllTimersAsync();
      return { counts, groups: [...root.children].map((group) => group.children.length), markup: markup(root) };
    };
    const top = await loadInTasks(null);
    const elsewhere = await loadInTasks({ index: 50, sig: 'P:Paragraph 50', offset: 0, ratio: 0.5 });
    expect(top.counts[0]).toBeGreaterThan(0);
    expect(top.counts[0]).toBeLessThan(elsewhere.counts[0]);
    expect(top.groups).toEqual(elsewhere.groups);
    const whole = document.createElement('div');
    whole.append((await renderFragment(text, { resolveImage: (source) => source })).fragment);
    expect(top.markup).toBe(whole.innerHTML);
    expect(elsewhere.markup).toBe(whole.innerHTML);
  });

  it('takes a first screen too large for one step in the sanitiser\'s steps, not a screen per task', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    // No blank line until the end: the first screen's text is the whole list of headings.
    const text = `${Array.from({ length: 2000 }, (_, i) => `# Heading ${i}\n`).join('')}\nThe end.\n`;
    const { root, view } = setup({ '/a.md': text });
    await loadTaskByTask(view, '/a.md');
    let tasks = 0;
    await turnWhile(() => documentBlocks(root).length < 2001, () => {
      tasks += 1;
    });
    await vi.runAllTimersAsync();
    // A screen is some forty headings, so screens would take some fifty tasks.
    expect(tasks).toBeLessThan(25);
    expect(texts(root).slice(-2)).toEqual(['Heading 1999', 'The end.']);
  }, 30_000);

  it('goes on into further tasks until a first screen that is slow to parse has nodes in, never showing an empty document', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    // Every look at the clock finds the task's budget spent, as on a machine too slow for it.
    let now = 0;
    vi.spyOn(performance, 'now').mockImplementation(() => (now += SLICE_BUDGET_MS + 1));
    const text = `${Array.from({ length: 2000 }, (_, i) => `# Heading ${i}\n`).join('')}\nThe end.\n`;
    const { root, view } = setup({ '/a.md': text });
    await loadTaskByTask(view, '/a.md');
    expect(documentBlocks(root).length).toBeGreaterThan(0);
    await turnWhile(() => documentBlocks(root).length < 2001);
    expect(texts(root).slice(-2)).toEqual(['Heading 1999', 'The end.']);
  }, 30_000);

  const largeTable = () => `| a | b |\n|---|---|\n${Array.from({ length: 3000 }, (_, i) => `| ${i} | *${i}* |\n`).join('')}`;

  // Some 10,000 nodes sanitised in the test's DOM take seconds on a busy machine.
  it('puts a large table that opens the document in step by step, as one sanitiser call makes it', async () => {
    const text = `${largeTable()}\nAfter the table.\n`;
    const { root, view } = setup({ '/table.md': text });
    await view.load('/table.md');
    await view.settled;
    const whole = document.createElement('div');
    whole.append((await renderFragment(text, { resolveImage: (source) => source })).fragment);
    expect(documentBlocks(root).map((block) => block.outerHTML)).toEqual([...whole.children].map((block) => block.outerHTML));
  }, 30_000);

  it('stops putting in a large table step by step when another load overtakes it', async () => {
    vi.useFakeTimers({ toFake: ['setTimeout', 'clearTimeout'] });
    const { root, view } = setup({ '/table.md': largeTable(), '/small.md': 'Small.' });
    const rowsIn = () => root.querySelectorAll('tr').length;
    await loadTaskByTask(view, '/table.md');
    await turnWhile(() => rowsIn() < 100);
    expect(rowsIn()).toBeLessThan(3001);
    await loadTaskByTask(view, '/small.md');
    await vi.runAllTimersAsync();
    expect(markup(root)).toBe('<p>Small.</p>\n');
  });

  it.each([
    ['moves to a hash that exists only in a later slice', undefined, 10 * BLOCK - 24],
    ['unless the reader has scrolled meanwhile', 30, 30],
  ])('%s', async (_name, readerScrollsTo, expected) => {
    const { root, target, view } = setup({ '/big.md': largeDocument() });
    await view.load('/big.md', { hash: 'part-5', top: 0 });
    expect(target.top).toBe(0);
    if (readerScrollsTo !== undefined) {
      // Only a page with a few blocks in is long enough to scroll.
      await vi.waitFor(() => expect(documentBlocks(root).length).toBeGreaterThan(4));
      target.top = readerScrollsTo;
    }
    await view.settled;
    expect(target.top).toBe(expected);
  });

  it('shows a reload that comes while the load still appends once, keeping nothing of the load', async () => {
    vi.useFakeTimers();
    const { shell, root, view } = setup({ '/big.md': largeDocument() });
    await loadTaskByTask(view, '/big.md');
    expect(documentBlocks(root).length).toBeLessThan(2 * SECTION_COUNT);
    shell.files['/big.md'] = largeDocument(' changed');
    const reloading = view.reload();
    await vi.runAllTimersAsync();
    await reloading;
    await vi.runAllTimersAsync();
    const paragraphs = [...root.querySelectorAll('p')];
    expect(documentBlocks(root)).toHaveLength(2 * SECTION_COUNT);
    expect(paragraphs.filter((p) => p.textContent.endsWith('changed'))).toHaveLength(SECTION_COUNT);
  });

  it('renders every slice before a reload swaps, in one change of the content root', async () => {
    const { shell, root, view } = setup({ '/big.md': largeDocument() });
    await view.load('/big.md');
    await view.settled;
    shell.files['/big.md'] = largeDocument(' changed');
    const changes = [];
    new MutationObserver((records) => changes.push(...records)).observe(root, { childList: true });
    await view.reload();
    await Promise.resolve();
    expect(changes).toHaveLength(1);
    expect(documentBlocks(root)).toHaveLength(2 * SECTION_COUNT);
    expect(documentBlocks(root).at(-1).textContent.endsWith('changed')).toBe(true);
  });
});

describe('reload', () => {
  it('renders the new text at the same reading place, without renaming or re-watching', async () => {
    const { shell, root, target, view, replaced } = setup({ '/a.md': paragraphs(1, 2, 3, 4, 5, 6, 7, 8) });
    await view.load('/a.md');
    await view.settled;
    target.top = 3 * BLOCK + 40;
    shell.files['/a.md'] = paragraphs('new', 'newer', 1, 2, 3, 4, 5, 6, 7, 8);
    await view.reload();

    expect(texts(root).slice(0, 3)).toEqual(['Paragraph new.', 'Paragraph newer.', 'Paragraph 1.']);
    expect(target.top).toBe(5 * BLOCK + 40);
    expect(replaced.map((call) => call.isNewDocument)).toEqual([true, false]);
    expect(shell.setTitle).toHaveBeenCalledTimes(1);
    expect(shell.watchFile).toHaveBeenCalledTimes(1);
    expect(view.onRender).toHaveBeenCalledTimes(2);
  });

  it.each([
    ['restores again once late content has moved the blocks', undefined, 3 * BLOCK + 40 + 500],
    ['but not when the reader has moved', 10, 10],
  ])('%s', async (_name, readerScrollsTo, expected) => {
    const { shell, root, target, view } = setup({ '/a.md': paragraphs(1, 2, 3, 4, 5, 6, 7, 8) });
    await view.load('/a.md');
    target.top = 3 * BLOCK + 40;
    shell.files['/a.md'] = `![late](late.png)\n\n${paragraphs(2, 3, 4, 5, 6, 7, 8)}`;
    await new Promise((resolve) => {
      view.onReplace = () => queueMicrotask(resolve);
      view.reload();
    });
    expect(target.top).toBe(3 * BLOCK + 40);
    layout.grow = { after: 0, by: 500 };
    if (readerScrollsTo !== undefined) target.top = readerScrollsTo;
    root.querySelector('img').dispatchEvent(new Event('error'));
    await view.reloading;
    expect(target.top).toBe(expected);
  });

  it('coalesces any number of notifications during a pass into one more pass', async () => {
    const { shell, root, view } = setup({ '/a.md': 'one' });
    await view.load('/a.md');
    const read = deferred();
    shell.readMarkdown.mockReturnValueOnce(read.promise);
    const running = view.reload();
    shell.files['/a.md'] = 'three';
    expect([view.reload(), view.reload(), view.reload()]).toEqual([running, running, running]);
    read.resolve('two');
    await running;
    expect(shell.readMarkdown).toHaveBeenCalledTimes(3);
    expect(root.textContent.trim()).toBe('three');
    expect(view.reloading).toBeNull();
  });

  it.each([
    ['the pass is answered first', 'pass'],
    ['the load is answered first', 'load'],
  ])('loses to a load that starts while the pass waits for the host: %s', async (_name, first) => {
    const { shell, root, view, replaced } = setup({ '/a.md': 'A', '/b.md': 'B' });
    await view.load('/a.md');
    const passRead = deferred();
    const loadRead = deferred();
    shell.readMarkdown.mockReturnValueOnce(passRead.promise).mockReturnValueOnce(loadRead.promise);
    const reloading = view.reload();
    view.reload(); // asks for a further pass, which the load cancels
    const loading = view.load('/b.md');
    if (first === 'pass') {
      passRead.resolve('A changed');
      await reloading;
      expect(root.textContent.trim()).toBe('A');
      loadRead.resolve('B');
      await loading;
    } else {
      loadRead.resolve('B');
      await loading;
      passRead.resolve('A changed');
      await reloading;
    }
    expect(root.textContent.trim()).toBe('B');
    expect(replaced.map((call) => call.isNewDocument)).toEqual([true, true]);
    expect(shell.readMarkdown).toHaveBeenCalledTimes(3);
  });

  it('loses to a load that starts while the pass renders a large text', async () => {
    const { shell, root, view, replaced } = setup({ '/a.md': 'A', '/b.md': 'B' });
    await view.load('/a.md');
    shell.files['/a.md'] = largeDocument();
    const reloading = view.reload();
    await new Promise((resolve) => setTimeout(resolve, 0));
    await view.load('/b.md');
    await reloading;
    expect(root.textContent.trim()).toBe('B');
    expect(replaced.map((call) => call.isNewDocument)).toEqual([true, true]);
  });

  it.each([
    ['while opening', async (view, shell) => {
      shell.readMarkdown.mockReturnValueOnce(new Promise(() => {}));
      view.load('/a.md');
    }],
    ['in the welcome state', async () => {}],
  ])('drops a notification %s', async (_name, arrange) => {
    const { shell, view } = setup({ '/a.md': 'A' });
    await arrange(view, shell);
    const calls = shell.readMarkdown.mock.calls.length;
    await view.reload();
    expect(shell.readMarkdown).toHaveBeenCalledTimes(calls);
    expect(view.reloading).toBeNull();
  });

  it.each([
    ['at rest', null, null, [['two', { preview: false }]]],
    ['while a reload is under way', (view) => view.reload(), null, []],
    ['once a reload began while the file was read', null, (view) => view.reload(), []],
    ['while another document opens', (view) => view.load('/b.md'), null, []],
  ])('renders the text of a file being written ahead %s', async (_name, before, during, expected) => {
    const slices = { render: renderSlices, renderAhead: vi.fn(), rendersAhead: () => true };
    const { shell, view } = setup({ '/a.md': 'one', '/b.md': 'B' }, undefined, undefined, slices);
    await view.load('/a.md');
    await view.settled;
    const read = deferred();
    shell.readMarkdown.mockReturnValueOnce(read.promise);
    before?.(view);
    view.renderAhead();
    during?.(view);
    read.resolve('two');
    await new Promise((resolve) => setTimeout(resolve, 0));
    expect(slices.renderAhead.mock.calls).toEqual(expected);
  });

  it('reports the blocks the new version changed, with the new blocks', async () => {
    const { shell, view } = setup({ '/a.md': paragraphs(1, 2, 3, 4) });
    const reports = [];
    view.onChanges = (changes, blocks) => reports.push({ changes, texts: blocks.map((block) => block.textContent) });
    await view.load('/a.md');
    shell.files['/a.md'] = paragraphs(1, 'two', 4);
    await view.reload();
    expect(reports).toEqual([
      { changes: { changed: [1], removed: [] }, texts: ['Paragraph 1.', 'Paragraph two.', 'Paragraph 4.'] },
    ]);
  });

  // Many slices of distinct blocks; the reader is at block 200.
  it.each([
    ['an edit', (list) => { list[250] += ' edited'; }, { changed: [250], removed: [] }, 0],
    ['an insert above the reader', (list) => { list.splice(20, 0, 'Inserted.'); }, { changed: [20], removed: [] }, BLOCK],
    ['a delete below the reader', (list) => { list.splice(280, 1); }, { changed: [], removed: [280] }, 0],
  ])('keeps the elements an edit did not touch, at the same reading place: %s', async (_name, edit, changes, moved) => {
    const list = Array.from({ length: 300 }, (_, i) => `Paragraph ${i}: ${'text to read '.repeat(30 + (i % 19))}`);
    const { shell, root, target, view } = setup({ '/a.md': list.join('\n\n') });
    const reports = [];
    view.onChanges = (report) => reports.push(report);
    await view.load('/a.md');
    await view.settled;
    const before = new Set(documentBlocks(root));
    target.top = 200 * BLOCK + 10;
    edit(list);
    shell.files['/a.md'] = list.join('\n\n');
    await view.reload();

    const after = documentBlocks(root);
    expect(texts(root)).toEqual(list.map((text) => text.trim()));
    expect(after.filter((block) => before.has(block)).length).toBeGreaterThan(200);
    expect(reports).toEqual([changes]);
    expect(target.top).toBe(200 * BLOCK + 10 + moved);
    expect(root.querySelectorAll('.blocks:empty')).toHaveLength(0);
  });

  // The viewport is 300 px over 100 px blocks: with 8 blocks the bottom is at 500.
  it.each([
    ['at the bottom, the document grows: the new bottom', 500, paragraphs(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), 700],
    ['4 px above the bottom counts as the bottom', 496, paragraphs(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), 700],
    ['5 px above the bottom keeps the reading place', 495, paragraphs(1, 2, 3, 4, 5, 6, 7, 8, 9, 10), 495],
    ['at the bottom, the document shrinks: the reading place', 500, paragraphs(1, 2, 3, 4, 5, 6, 7), 400],
  ])('follows the bottom: %s', async (_name, top, next, expected) => {
    const { shell, target, view } = setup({ '/a.md': paragraphs(1, 2, 3, 4, 5, 6, 7, 8) });
    await view.load('/a.md');
    target.top = top;
    shell.files['/a.md'] = next;
    await view.reload();
    expect(target.top).toBe(expected);
  });

  it('keeps following the bottom once late content makes the document longer still', async () => {
    const { shell, root, target, view } = setup({ '/a.md': paragraphs(1, 2, 3, 4, 5, 6, 7, 8) });
    await view.load('/a.md');
    target.top = target.max;
    shell.files['/a.md'] = `${paragraphs(1, 2, 3, 4, 5, 6, 7, 8)}

![late](late.png)`;
    await new Promise((resolve) => {
      view.onReplace = () => queueMicrotask(resolve);
      view.reload();
    });
    expect(target.top).toBe(600);
    layout.grow = { after: 0, by: 500 };
    root.querySelector('img').dispatchEvent(new Event('load'));
    await view.reloading;
    expect(target.top).toBe(1100);
  });

  it('keeps the old content silently when the host cannot read the file', async () => {
    const { shell, root, view } = setup({ '/a.md': 'A' });
    await view.load('/a.md');
    delete shell.files['/a.md'];
    await view.reload();
    expect(root.textContent.trim()).toBe('A');
    shell.files['/a.md'] = 'A again';
    await view.reload();
    expect(root.textContent.trim()).toBe('A again');
  });

  it('ends the loop with a rendering failure, keeping the old content', async () => {
    const { shell, root, view } = setup({ '/a.md': 'A' });
    await view.load('/a.md');
    shell.files['/a.md'] = '![x](pic.png)';
    shell.imageUrl.mockImplementationOnce(() => {
      throw new Error('cannot map the image');
    });
    await expect(view.reload()).rejects.toThrow('cannot map the image');
    expect([root.textContent.trim(), view.reloading]).toEqual(['A', null]);
    await view.reload();
    expect(root.querySelector('img').getAttribute('src')).toBe('local:/pic.png');
  });
});

describe('diagrams', () => {
  it('draws diagrams after onRender, and again on refresh', async () => {
    const { root, view } = setup({ '/a.md': '```mermaid\ngraph TD\n```' });
    const block = () => root.querySelector('pre.mermaid');
    view.onRender = () => expect(drawnSvg(block())).toBeNull();
    await view.load('/a.md');
    await view.settled;
    expect(drawnSvg(block())).not.toBeNull();
    view.refreshDiagrams();
    await vi.waitFor(() => expect(mermaid.renders).toEqual(['graph TD\n', 'graph TD\n']));
  });

  it('draws on a reload only the diagrams it did not keep', async () => {
    const filler = Array.from({ length: 200 }, (_, i) => `Paragraph ${i}: ${'text to read '.repeat(30)}`);
    const text = (end) => ['```mermaid\ngraph TD\n```', ...filler, end].join('\n\n');
    const { shell, root, view } = setup({ '/a.md': text('The end.') });
    await view.load('/a.md');
    await view.settled;
    const drawing = drawnSvg(root.querySelector('pre.mermaid'));
    shell.files['/a.md'] = text('```mermaid\ngraph LR\n```');
    await view.reload();
    await vi.waitFor(() => expect(mermaid.renders).toEqual(['graph TD\n', 'graph LR\n']));
    expect(drawnSvg(root.querySelector('pre.mermaid'))).toBe(drawing);
  });

  it('loads no diagram code for a document without diagrams', async () => {
    const { view } = setup({ '/a.md': 'Text' });
    await view.load('/a.md');
    await view.settled;
    view.refreshDiagrams();
    expect(mermaid.renders).toEqual([]);
  });
});

describe('showEmptyState', () => {
  it.each([
    ['linux', undefined, 'Drop a markdown file here', 'or press Ctrl+O to choose one'],
    ['macos', '', 'Drop a markdown file here', 'or press ⌘O to choose one'],
    ['linux', '<b>Bad</b> file', '<b>Bad</b> file', 'Drop another markdown file here, or press Ctrl+O to choose one.'],
    ['macos', 'Gone', 'Gone', 'Drop another markdown file here, or press ⌘O to choose one.'],
  ])('%s, message %j', (platform, message, first, second) => {
    const root = document.createElement('main');
    root.innerHTML = '<p>old</p>';
    showEmptyState(root, platform, message);
    expect(root.children).toHaveLength(1);
    const box = root.firstElementChild;
    expect([box.className, box.children.length]).toEqual(['empty', 2]);
    expect([box.children[0].textContent, box.children[1].textContent]).toEqual([first, second]);
    expect([box.children[0].className, box.children[1].className]).toEqual(['', 'empty-hint']);
  });
});

describe('waitForImages', () => {
  function imagesIn(markup) {
    const root = document.createElement('div');
    root.innerHTML = markup;
    return { images: [...root.querySelectorAll('img')] };
  }

  function watch(promise) {
    const state = { done: false };
    promise.then(() => {
      state.done = true;
    });
    return state;
  }

  it('completes at once when no image is pending', async () => {
    vi.useFakeTimers();
    const state = watch(waitForImages(imagesIn('<p>none</p><img>').images));
    await Promise.resolve();
    expect(state.done).toBe(true);
  });

  it('completes when every pending image has loaded or failed', async () => {
    vi.useFakeTimers();
    const { images } = imagesIn('<img src="a.png"><img src="b.png">');
    const state = watch(waitForImages(images));
    images[0].dispatchEvent(new Event('load'));
    await Promise.resolve();
    expect(state.done).toBe(false);
    images[1].dispatchEvent(new Event('error'));
    await Promise.resolve();
    expect(state.done).toBe(true);
  });

  it('gives up after 500 ms', async () => {
    vi.useFakeTimers();
    const state = watch(waitForImages(imagesIn('<img src="slow.png">').images));
    await vi.advanceTimersByTimeAsync(499);
    expect(state.done).toBe(false);
    await vi.advanceTimersByTimeAsync(1);
    expect(state.done).toBe(true);
  });
});
