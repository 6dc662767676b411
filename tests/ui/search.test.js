import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { SearchBar, SearchEngine, searchDelayMs, searchSkip } from '../../ui/reader/search.js';

function content(html) {
  const root = document.createElement('main');
  root.innerHTML = html;
  document.body.append(root);
  return root;
}

const hitTexts = (root) => [...root.querySelectorAll('mark.search-hit')].map((m) => m.textContent);

/** Text nodes that sit next to another text node, or are empty: what a sloppy clear leaves behind. */
function splitTextNodes(root) {
  const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
  const bad = [];
  while (walker.nextNode()) {
    const node = walker.currentNode;
    if (node.data === '' || node.previousSibling?.nodeType === Node.TEXT_NODE) bad.push(node);
  }
  return bad;
}

afterEach(() => {
  document.body.replaceChildren();
});

describe('SearchEngine.run', () => {
  it.each([
    ['lower case ignores case', 'foo', '<p>foo Foo FOO fOo fo</p>', ['foo', 'Foo', 'FOO', 'fOo']],
    ['an upper-case letter makes it exact', 'Foo', '<p>foo Foo FOO</p>', ['Foo']],
    ['a dot is a dot', 'a.b', '<p>a.b axb ab</p>', ['a.b']],
    ['an opening parenthesis is literal', '(x', '<p>f(x) (y x</p>', ['(x']],
    ['other pattern characters are literal', '[a]*\\', '<p>[a]*\\ aaa</p>', ['[a]*\\']],
    ['white space is searched like text', '  ', '<p>a  b c</p>', ['  ']],
    ['matches do not overlap', 'aa', '<p>aaaaa</p>', ['aa', 'aa']],
    ['case folding covers final sigma', 'σ', '<p>Σ σ ς</p>', ['Σ', 'σ', 'ς']],
    ['code points beyond the BMP fold', '𐐨', '<p>𐐀𐐨</p>', ['𐐀', '𐐨']],
    ['a match never spans two text nodes', 'foobar', '<p>foo<b>bar</b> fo<a>obar</a></p>', []],
    ['but spans the break opportunities of a long run', 'bcdefg', '<p>ab<wbr>cd<wbr>ef<wbr>gh bc<b>d</b>efg</p>', ['bcdefg']],
  ])('%s', (_name, query, html, expected) => {
    const root = content(html);
    const engine = new SearchEngine(root);
    expect(engine.run(query)).toBe(expected.length);
    expect(hitTexts(root)).toEqual(expected);
    expect(engine.marks.map((m) => m.textContent)).toEqual(expected);
  });

  it('keeps the text around the matches exact and leaves out empty pieces', () => {
    const root = content('<p>xab ab abx</p>');
    new SearchEngine(root).run('ab');
    const p = root.firstChild;
    expect(p.textContent).toBe('xab ab abx');
    expect([...p.childNodes].map((n) => n.nodeName)).toEqual(['#text', 'MARK', '#text', 'MARK', '#text', 'MARK', '#text']);
    expect(splitTextNodes(root)).toEqual([]);
  });

  it('keeps the break opportunities of a long run in and around its highlights', () => {
    const root = content('<p>ab<wbr>cd<wbr>ef<wbr>ab</p>');
    const engine = new SearchEngine(root);
    engine.run('b');
    expect(root.innerHTML).toBe('<p>a<mark class="search-hit current">b</mark><wbr>cd<wbr>ef<wbr>a<mark class="search-hit">b</mark></p>');
    engine.run('def');
    expect(root.innerHTML).toBe('<p>ab<wbr>c<mark class="search-hit current">d<wbr>ef</mark><wbr>ab</p>');
  });

  it('never highlights diagrams, MathML copies, scripts or style sheets', () => {
    const root = content(
      '<p>x</p><svg><g><text>x</text></g></svg>' +
        '<span class="katex"><span class="katex-mathml"><math><mi>x</mi></math></span>' +
        '<span class="katex-html">x</span></span><script>x</script><style>x</style>',
    );
    const engine = new SearchEngine(root);
    expect(engine.run('x')).toBe(2);
    for (const mark of engine.marks) expect(mark.parentElement.closest(searchSkip)).toBeNull();
    expect(engine.marks[1].closest('.katex-html')).not.toBeNull();
  });

  it('makes the start match current, clamped to the matches', () => {
    const root = content('<p>a a a</p>');
    const engine = new SearchEngine(root);
    for (const [start, index] of [[0, 0], [1, 1], [7, 2], [-1, 0]]) {
      engine.run('a', start);
      expect(engine.index).toBe(index);
      expect(root.querySelectorAll('.current')).toHaveLength(1);
      expect(engine.currentMark).toBe(engine.marks[index]);
    }
  });

  it('an empty query or no match leaves no current match', () => {
    const root = content('<p>a a</p>');
    const engine = new SearchEngine(root);
    engine.run('a');
    expect(engine.run('')).toBe(0);
    expect(hitTexts(root)).toEqual([]);
    expect([engine.index, engine.currentMark, engine.next(), engine.prev()]).toEqual([-1, null, null, null]);
    expect(engine.run('zz')).toBe(0);
    expect(engine.next()).toBeNull();
  });
});

describe('SearchEngine stepping', () => {
  it('wraps around in both directions', () => {
    const engine = new SearchEngine(content('<p>a a a</p>'));
    engine.run('a');
    expect([engine.next(), engine.next(), engine.next()]).toEqual([engine.marks[1], engine.marks[2], engine.marks[0]]);
    expect(engine.prev()).toBe(engine.marks[2]);
    expect(engine.marks.filter((m) => m.classList.contains('current'))).toEqual([engine.marks[2]]);
  });

  it('stays on a single match', () => {
    const engine = new SearchEngine(content('<p>one a</p>'));
    engine.run('a');
    expect([engine.next(), engine.prev()]).toEqual([engine.marks[0], engine.marks[0]]);
    expect(engine.index).toBe(0);
  });
});

describe('SearchEngine.clear', () => {
  it('restores the exact tree with no split text nodes', () => {
    const html =
      '<h1>Alpha beta</h1><p>beta <em>Beta</em> b<code>eta</code> betabeta</p><ul><li>bet</li><li>beta</li></ul>'
      + '<p>al<wbr>pha<wbr>bet<wbr>a</p>';
    const root = content(html);
    const engine = new SearchEngine(root);
    for (const query of ['beta', 'e', 'a b', 'Beta', 'phab']) {
      engine.run(query);
      expect(engine.count).toBeGreaterThan(0);
      engine.clear();
      expect(root.innerHTML).toBe(html);
      expect(splitTextNodes(root)).toEqual([]);
    }
    expect([engine.marks, engine.index]).toEqual([[], -1]);
  });

  it('a new run replaces the previous highlights', () => {
    const root = content('<p>ab ab</p>');
    const engine = new SearchEngine(root);
    engine.run('ab');
    engine.run('b');
    expect(hitTexts(root)).toEqual(['b', 'b']);
    expect(root.textContent).toBe('ab ab');
    expect(splitTextNodes(root)).toEqual([]);
  });

  it('ignores highlights whose content was already replaced', () => {
    const root = content('<p>ab</p>');
    const engine = new SearchEngine(root);
    engine.run('a');
    root.innerHTML = '<p>new a</p>';
    engine.clear();
    expect(root.innerHTML).toBe('<p>new a</p>');
  });
});

describe('SearchBar', () => {
  let root, overlay, engine, jumps, bar;

  beforeEach(() => {
    vi.useFakeTimers();
    root = content('<p>one cat, two cats, three cats</p>');
    overlay = document.createElement('div');
    document.body.append(overlay);
    engine = new SearchEngine(root);
    jumps = [];
    bar = new SearchBar(overlay, engine, (mark) => jumps.push(mark));
  });

  afterEach(() => {
    vi.useRealTimers();
  });

  function type(text) {
    bar.input.value = text;
    bar.input.dispatchEvent(new Event('input'));
  }

  function key(name) {
    const event = new KeyboardEvent('keydown', { key: name, bubbles: true, cancelable: true });
    bar.input.dispatchEvent(event);
    return event;
  }

  it('builds a hidden bar with a disabled field and an empty counter', () => {
    expect(bar.el.parentElement).toBe(overlay);
    expect(bar.el.className).toBe('search-bar');
    expect([...bar.el.children]).toEqual([bar.input, bar.count]);
    expect([bar.input.type, bar.input.placeholder, bar.input.spellcheck, bar.input.disabled]).toEqual([
      'search',
      'Search',
      false,
      true,
    ]);
    expect(bar.count.className).toBe('search-count');
    expect([bar.isOpen, bar.hasHits, bar.count.textContent]).toEqual([false, false, '']);
  });

  it('runs 120 ms after the last edit and jumps to the first match', () => {
    bar.open();
    type('c');
    vi.advanceTimersByTime(searchDelayMs - 1);
    type('cat');
    vi.advanceTimersByTime(searchDelayMs - 1);
    expect(engine.count).toBe(0);
    vi.advanceTimersByTime(1);
    expect(engine.count).toBe(3);
    expect(jumps).toEqual([engine.marks[0]]);
    expect(bar.count.textContent).toBe('1/3');
  });

  it.each([
    ['', ''],
    ['dog', 'No matches'],
    ['cats', '1/2'],
  ])('counter for %j shows %j', (query, text) => {
    type(query);
    bar.run();
    expect(bar.count.textContent).toBe(text);
  });

  it('steps with wrap-around and updates the counter, open or hidden', () => {
    type('cat');
    bar.run();
    bar.hide();
    bar.prev();
    expect([bar.count.textContent, jumps.at(-1)]).toEqual(['3/3', engine.marks[2]]);
    bar.next();
    expect([bar.count.textContent, jumps.at(-1)]).toEqual(['1/3', engine.marks[0]]);
  });

  it('stepping without matches does not jump', () => {
    type('dog');
    bar.run();
    bar.next();
    bar.prev();
    expect(jumps).toEqual([]);
    expect(bar.count.textContent).toBe('No matches');
  });

  it('keeps keys typed in the field from the page', () => {
    const seen = vi.fn();
    document.addEventListener('keydown', seen);
    bar.open();
    const plain = key('n');
    expect(seen).not.toHaveBeenCalled();
    expect(plain.defaultPrevented).toBe(false);
    document.removeEventListener('keydown', seen);
  });

  it('Enter within 120 ms runs at once, then hides with the highlights kept', () => {
    bar.open();
    type('cat');
    const event = key('Enter');
    expect(event.defaultPrevented).toBe(true);
    expect([bar.isOpen, bar.input.disabled, document.activeElement === bar.input]).toEqual([false, true, false]);
    expect(jumps).toEqual([engine.marks[0]]);
    expect([hitTexts(root).length, bar.count.textContent, bar.input.value]).toEqual([3, '1/3', 'cat']);
    vi.advanceTimersByTime(searchDelayMs * 2);
    expect(jumps).toHaveLength(1);
  });

  it('Enter without a pending run only hides', () => {
    type('cat');
    bar.run();
    bar.next();
    bar.open();
    key('Enter');
    expect([bar.isOpen, engine.index, jumps.length]).toEqual([false, 1, 2]);
  });

  it('reopening keeps the old query selected and the highlights in place', () => {
    bar.open();
    type('cats');
    key('Enter');
    bar.open();
    expect([bar.isOpen, bar.input.disabled, document.activeElement === bar.input]).toEqual([true, false, true]);
    expect([bar.input.selectionStart, bar.input.selectionEnd]).toEqual([0, 4]);
    expect(hitTexts(root)).toEqual(['cats', 'cats']);
  });

  it('emptying the field clears the highlights after 120 ms and shows no counter', () => {
    bar.open();
    type('cat');
    vi.advanceTimersByTime(searchDelayMs);
    type('');
    expect(engine.count).toBe(3);
    vi.advanceTimersByTime(searchDelayMs);
    expect([engine.count, hitTexts(root), bar.count.textContent]).toEqual([0, [], '']);
  });

  it('Escape closes: hidden, field empty, no highlights, no counter, no late run', () => {
    bar.open();
    type('cat');
    vi.advanceTimersByTime(searchDelayMs);
    type('cats');
    const event = key('Escape');
    vi.advanceTimersByTime(searchDelayMs);
    expect(event.defaultPrevented).toBe(true);
    expect([bar.isOpen, bar.input.value, engine.count, bar.count.textContent]).toEqual([false, '', 0, '']);
    expect(root.innerHTML).toBe('<p>one cat, two cats, three cats</p>');
  });

  it('hiding cancels a pending run', () => {
    bar.open();
    type('cat');
    bar.hide();
    vi.advanceTimersByTime(searchDelayMs);
    expect([engine.count, jumps.length]).toEqual([0, 0]);
  });

  it('rerun keeps the match number, clamped to the new count, without jumping', () => {
    type('cat');
    bar.run();
    bar.next();
    root.innerHTML = '<p>cat cat cat cat</p>';
    bar.rerun();
    expect([hitTexts(root).length, engine.index, bar.count.textContent]).toEqual([4, 1, '2/4']);
    bar.next();
    bar.next();
    root.innerHTML = '<p>cat cat</p>';
    bar.rerun();
    expect([engine.index, bar.count.textContent]).toEqual([1, '2/2']);
    expect(root.querySelector('.current')).toBe(engine.marks[1]);
    expect(jumps).toHaveLength(4);
  });

  it('rerun with an empty field only clears', () => {
    type('cat');
    bar.run();
    bar.input.value = '';
    bar.rerun();
    expect([engine.count, bar.count.textContent, jumps.length]).toEqual([0, '', 1]);
  });
});
