import { afterEach, describe, expect, it, vi } from 'vitest';
import { ChangeMarks, nextChangeTop } from '../../ui/reader/change_marks.js';
import { HintPicker, elementsInView, matchesInView } from '../../ui/reader/link_hints.js';

afterEach(() => {
  document.body.replaceChildren();
});

function boxed(top, { height = 20, left = 10, width = 50 } = {}) {
  const element = document.createElement('a');
  const box = { top, left, bottom: top + height, right: left + width, width, height };
  element.getClientRects = () => [box];
  element.getBoundingClientRect = () => box;
  return element;
}

describe('elementsInView', () => {
  it('keeps elements with a box that shows, in order', () => {
    const viewport = { width: 800, height: 600 };
    const wrapped = document.createElement('a');
    // A link wrapped across lines that starts above the viewport.
    wrapped.getClientRects = () => [
      { top: -30, bottom: -10, left: 500, right: 700, width: 200, height: 20 },
      { top: -5, bottom: 15, left: 0, right: 90, width: 90, height: 20 },
    ];
    const empty = document.createElement('a');
    empty.getClientRects = () => [{ top: 10, bottom: 10, left: 10, right: 10, width: 0, height: 0 }];
    const inside = boxed(100);
    const elements = [boxed(-40), wrapped, inside, boxed(600), boxed(100, { left: 800 }), empty];
    expect(elementsInView(elements, viewport)).toEqual([wrapped, inside]);
  });

  it('leaves out what a closed <details> folds away, but not its summary', () => {
    const viewport = { width: 800, height: 600 };
    const root = document.createElement('div');
    root.innerHTML =
      '<details><summary><a href="#s">s</a></summary><p><a href="#folded">f</a></p><pre>code</pre></details>' +
      '<details open><summary>open</summary><p><a href="#open">o</a></p></details>';
    const elements = [...root.querySelectorAll('a, pre')];
    for (const element of elements) {
      const box = boxed(100);
      element.getClientRects = box.getClientRects;
    }
    expect(elementsInView(elements, viewport).map((element) => element.getAttribute('href') ?? element.tagName)).toEqual(['#s', '#open']);
  });
});

describe('matchesInView', () => {
  it('searches only the blocks, and the groups of blocks, that show', () => {
    const viewport = { width: 800, height: 600 };
    const place = (element, top, height) => {
      const box = { top, left: 10, bottom: top + height, right: 700, width: 690, height };
      element.getBoundingClientRect = () => box;
      element.getClientRects = () => [box];
      return element;
    };
    const root = document.createElement('main');
    root.innerHTML =
      '<div class="group"><p><a href="#a">a</a></p><p><a href="#b">b</a></p></div>' +
      '<div class="group"><p><a href="#c">c</a></p></div><pre>code</pre>';
    const [shown, far, pre] = root.children;
    place(shown, -500, 800);
    place(far, 5000, 800);
    place(pre, 300, 50);
    place(shown.children[0], -500, 40);
    place(shown.children[1], 200, 40);
    place(shown.querySelector('a[href="#b"]'), 210, 20);
    // Never measured: the group out of view and the block above the viewport are not searched.
    const untouched = [far.querySelector('a'), shown.querySelector('a[href="#a"]')];
    for (const element of untouched) element.getClientRects = () => { throw new Error('measured'); };
    expect(matchesInView(root, 'a[href]', viewport)).toEqual([shown.querySelector('a[href="#b"]')]);
    expect(matchesInView(root, 'pre', viewport)).toEqual([pre]);
  });
});

describe('HintPicker', () => {
  const keyOf = (key) => ({ key });

  function openOver(count) {
    const picker = new HintPicker(document.body);
    const targets = Array.from({ length: count }, (_, i) => boxed(i * 30));
    const picked = vi.fn();
    picker.open(targets, picked);
    const labels = () => [...document.querySelectorAll('.link-hint')].filter((label) => !label.hidden).map((label) => label.textContent);
    return { picker, targets, picked, labels };
  }

  it('draws one label per target at the target, and picks by its code', () => {
    const { picker, targets, picked, labels } = openOver(3);
    expect(labels()).toEqual(['a', 's', 'd']);
    expect(document.querySelectorAll('.link-hint')[1].style.top).toBe('30px');
    expect(picker.handleKey(keyOf('s'))).toBe(true);
    expect(picked).toHaveBeenCalledWith(targets[1]);
    expect([picker.isOpen, labels()]).toEqual([false, []]);
  });

  it('narrows on the first letter of longer codes, and takes capitals and Shift alone', () => {
    const { picker, targets, picked, labels } = openOver(10);
    expect(picker.handleKey(keyOf('Shift'))).toBe(true);
    expect(picker.handleKey(keyOf('A'))).toBe(true);
    expect(labels()).toEqual(['aa', 'as']);
    expect(picked).not.toHaveBeenCalled();
    picker.handleKey(keyOf('s'));
    expect(picked).toHaveBeenCalledWith(targets[9]);
  });

  it.each(['Escape', 'x', 'Enter', 'ArrowDown'])('cancels on %s, taking the key', (key) => {
    const { picker, picked } = openOver(10);
    picker.handleKey(keyOf('a'));
    expect(picker.handleKey(keyOf(key))).toBe(true);
    expect([picker.isOpen, picked.mock.calls.length]).toEqual([false, 0]);
    expect(picker.handleKey(keyOf('s'))).toBe(false);
  });
});

describe('nextChangeTop', () => {
  it.each([
    [[100, 500, 900], 300, 1, 500],
    [[100, 500, 900], 897, 1, 100],
    [[100, 500, 900], 300, -1, 100],
    [[100, 500, 900], 103, -1, 900],
    [[250], 250, 1, 250],
    [[], 0, 1, null],
  ])('tops %j from %i in direction %i', (tops, current, dir, expected) => {
    expect(nextChangeTop(tops, current, dir)).toBe(expected);
  });
});

describe('ChangeMarks', () => {
  it('draws a bar beside each changed block and a tick between the blocks around a removal', () => {
    const root = document.createElement('main');
    document.body.append(root);
    const blocks = [boxed(0, { height: 40, left: 100 }), boxed(60, { height: 40, left: 100 }), boxed(120, { height: 40, left: 100 })];
    root.append(...blocks);
    const marks = new ChangeMarks(document.body, root, { top: 1000 });
    marks.show({ changed: [2], removed: [1, 3] }, blocks);
    const drawn = [...document.querySelectorAll('.change-mark')].map((mark) => [mark.className, mark.style.left, mark.style.top, mark.style.height]);
    expect(drawn).toEqual([
      ['change-mark', '86px', '1120px', '40px'],
      ['change-mark removed', '86px', '1050px', ''],
      ['change-mark removed', '86px', '1160px', ''],
    ]);
    expect(marks.targets()).toEqual([blocks[1], blocks[2], blocks[2]]);

    // Adjacent changed blocks make one mark, from the first's top to the last's bottom.
    marks.show({ changed: [0, 1], removed: [] }, blocks);
    const run = [...document.querySelectorAll('.change-mark')].map((mark) => [mark.style.top, mark.style.height]);
    expect([run, marks.targets()]).toEqual([[['1000px', '100px']], [blocks[0]]]);
    marks.clear();
    expect([marks.count, document.querySelectorAll('.change-mark').length]).toEqual([0, 0]);
  });

  it('measures no block the engine skips off screen, and draws it once it is laid out', () => {
    const root = document.createElement('main');
    document.body.append(root);
    const blocks = [boxed(0, { height: 40, left: 100 }), boxed(5000, { height: 40, left: 100 })];
    root.append(...blocks);
    let skipped = true;
    blocks[1].checkVisibility = () => !skipped;
    const measure = vi.spyOn(blocks[1], 'getBoundingClientRect');
    const marks = new ChangeMarks(document.body, root, { top: 0 });
    marks.show({ changed: [1], removed: [1] }, blocks);
    expect([document.querySelectorAll('.change-mark').length, measure.mock.calls.length]).toEqual([0, 0]);
    skipped = false;
    marks.draw();
    expect([...document.querySelectorAll('.change-mark')].map((mark) => mark.style.top)).toEqual(['5000px', '2520px']);
  });
});
