import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Outline, listHeadings } from '../../ui/reader/outline.js';

const fragment = (html) => {
  const root = document.createElement('article');
  root.innerHTML = html;
  return root;
};

describe('listHeadings', () => {
  it('lists headings with an id at any depth, in document order, by the fragment that links use', () => {
    const root = fragment(`
      <h1 id="user-content-title">Title</h1>
      <p>Intro</p>
      <blockquote><h3 id="user-content-quoted">Quoted</h3></blockquote>
      <h2>No id</h2>
      <h2 id="user-content-">Empty id</h2>
      <h2 id="">Empty id</h2>
      <ul><li><h6 id="user-content-deep">Deep</h6></li></ul>
      <h4 id="last">Last</h4>`);
    const headings = listHeadings(root);
    expect(headings.map(({ id, level }) => [id, level])).toEqual([
      ['title', 1],
      ['quoted', 3],
      ['deep', 6],
      ['last', 4],
    ]);
    expect(headings[1].el).toBe(root.querySelector('#user-content-quoted'));
  });

  it('collapses white space runs and trims the text', () => {
    const root = fragment('<h2 id="a">\n  One   <em>two</em>\n\tthree<br>\nfour  \n</h2>');
    expect(listHeadings(root)[0].text).toBe('One two three four');
  });

  it('gives nothing for a document without usable headings', () => {
    expect(listHeadings(fragment('<p>text</p><h2>untagged</h2>'))).toEqual([]);
  });
});

const entries = (...levels) =>
  levels.map((level, i) => ({ id: `h${i}`, level, text: `Heading ${i}`, el: null }));

describe('Outline', () => {
  let parent;
  let onJump;
  let outline;
  const selectedIndex = () => outline.list.querySelector('li.selected')?.dataset.index;

  beforeEach(() => {
    parent = document.createElement('div');
    document.body.append(parent);
    onJump = vi.fn();
    outline = new Outline(parent, onJump);
  });
  afterEach(() => parent.remove());

  it('builds a labelled nav overlay that starts closed', () => {
    expect(outline.el.parentElement).toBe(parent);
    expect(outline.el.tagName).toBe('NAV');
    expect(outline.el.className).toBe('outline');
    expect(outline.el.getAttribute('aria-label')).toBe('Outline');
    expect(outline.list.parentElement).toBe(outline.el);
    expect(outline.isOpen).toBe(false);
    expect(outline.handleKey({ key: 'j' })).toBe(false);
  });

  it('opens with one item per heading and the current one selected', () => {
    outline.toggle(entries(1, 2, 3), 1);
    expect(outline.isOpen).toBe(true);
    expect(outline.el.classList.contains('open')).toBe(true);
    const items = [...outline.list.children].map((li) => [li.dataset.index, li.dataset.level, li.textContent]);
    expect(items).toEqual([
      ['0', '1', 'Heading 0'],
      ['1', '2', 'Heading 1'],
      ['2', '3', 'Heading 2'],
    ]);
    expect(selectedIndex()).toBe('1');
  });

  it('shows heading text as text, not markup', () => {
    outline.toggle([{ id: 'x', level: 2, text: '<img src=x onerror=alert(1)>', el: null }]);
    expect(outline.list.querySelector('img')).toBeNull();
    expect(outline.list.firstElementChild.textContent).toBe('<img src=x onerror=alert(1)>');
  });

  it.each([
    ['default', undefined, '0'],
    ['zero', 0, '0'],
    ['beyond the list', 9, '2'],
  ])('selects by current: %s', (_, current, expected) => {
    outline.toggle(entries(1, 2, 2), current);
    expect(selectedIndex()).toBe(expected);
  });

  it('does not open without headings', () => {
    outline.toggle([]);
    expect(outline.isOpen).toBe(false);
    expect(outline.list.children).toHaveLength(0);
  });

  it('closes on a second toggle and empties the list', () => {
    outline.toggle(entries(1, 2));
    outline.toggle(entries(1, 2));
    expect(outline.isOpen).toBe(false);
    expect(outline.headings).toEqual([]);
    expect(outline.list.children).toHaveLength(0);
  });

  it('is built afresh on each opening', () => {
    outline.toggle(entries(1, 2, 3), 2);
    outline.close();
    outline.toggle(entries(4));
    expect(outline.list.children).toHaveLength(1);
    expect(selectedIndex()).toBe('0');
  });

  it.each([
    ['j moves down', 3, 0, ['j'], '1'],
    ['ArrowDown moves down', 3, 0, ['ArrowDown'], '1'],
    ['k moves up', 3, 2, ['k'], '1'],
    ['ArrowUp moves up', 3, 2, ['ArrowUp'], '1'],
    ['j stops at the last item', 3, 2, ['j', 'j'], '2'],
    ['k stops at the first item', 3, 0, ['k'], '0'],
    ['one heading stays put', 1, 0, ['j', 'k', 'ArrowDown'], '0'],
  ])('%s', (_, count, current, keys, expected) => {
    outline.toggle(entries(...Array(count).fill(2)), current);
    for (const key of keys) expect(outline.handleKey({ key })).toBe(true);
    expect(selectedIndex()).toBe(expected);
    expect(outline.list.querySelectorAll('.selected')).toHaveLength(1);
  });

  it('ignores modifiers: Ctrl+J moves like j', () => {
    outline.toggle(entries(1, 2));
    expect(outline.handleKey({ key: 'j', ctrlKey: true })).toBe(true);
    expect(selectedIndex()).toBe('1');
  });

  it.each([['O'], ['J'], ['x'], ['Tab'], ['constructor']])('does not consume %s', (key) => {
    outline.toggle(entries(1, 2));
    expect(outline.handleKey({ key, shiftKey: true })).toBe(false);
    expect(outline.isOpen).toBe(true);
    expect(selectedIndex()).toBe('0');
  });

  it.each([['Escape'], ['o']])('%s closes without jumping', (key) => {
    outline.toggle(entries(1, 2));
    expect(outline.handleKey({ key })).toBe(true);
    expect(outline.isOpen).toBe(false);
    expect(onJump).not.toHaveBeenCalled();
  });

  it('Enter jumps to the selected heading and closes', () => {
    const headings = entries(1, 2, 3);
    outline.toggle(headings);
    outline.handleKey({ key: 'j' });
    outline.handleKey({ key: 'Enter' });
    expect(onJump).toHaveBeenCalledExactlyOnceWith(headings[1]);
    expect(outline.isOpen).toBe(false);
  });

  it('jumps nowhere when closed', () => {
    outline.jump();
    expect(onJump).not.toHaveBeenCalled();
  });

  it('a click on an item, or inside one, jumps to it', () => {
    const headings = entries(1, 2, 3);
    outline.toggle(headings);
    const inner = document.createElement('span');
    outline.list.children[2].append(inner);
    inner.dispatchEvent(new MouseEvent('click', { bubbles: true }));
    expect(onJump).toHaveBeenCalledExactlyOnceWith(headings[2]);
    expect(outline.isOpen).toBe(false);
  });

  it('a click on the list outside any item does nothing', () => {
    outline.toggle(entries(1, 2));
    outline.list.dispatchEvent(new MouseEvent('click', { bubbles: true }));
    expect(onJump).not.toHaveBeenCalled();
    expect(outline.isOpen).toBe(true);
  });

  it('scrolls the selected item into view by the least amount', () => {
    const scrolled = [];
    const spy = vi.fn(function (options) {
      scrolled.push([this.dataset.index, options]);
    });
    Element.prototype.scrollIntoView = spy;
    try {
      outline.toggle(entries(1, 2, 3), 1);
      outline.move(1);
    } finally {
      delete Element.prototype.scrollIntoView;
    }
    expect(scrolled).toEqual([
      ['1', { block: 'nearest' }],
      ['2', { block: 'nearest' }],
    ]);
  });
});
