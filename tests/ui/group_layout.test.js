import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { BlockGrouper } from '../../ui/reader/block_groups.js';
import { GroupLayout } from '../../ui/reader/group_layout.js';
import { PART_CLASS } from '../../ui/reader/render/code_parts.js';
import { TABLE_PART_CLASS } from '../../ui/reader/render/table_parts.js';

/** An intersection observer whose reports the test sends; it keeps what it observes. */
class FakeObserver {
  static last = null;

  constructor(callback) {
    this.callback = callback;
    this.observed = new Set();
    FakeObserver.last = this;
  }

  observe(target) {
    this.observed.add(target);
  }

  unobserve(target) {
    this.observed.delete(target);
  }

  disconnect() {
    this.observed.clear();
  }

  report(target, isIntersecting) {
    this.callback([{ target, isIntersecting }]);
  }
}

function paragraphs(count) {
  const fragment = document.createDocumentFragment();
  for (let i = 0; i < count; i += 1) {
    const p = document.createElement('p');
    p.textContent = `Paragraph ${i}.`;
    fragment.append(p);
  }
  return fragment;
}

/** A page with nothing in it yet. */
function emptyPage() {
  const root = document.createElement('main');
  document.body.append(root);
  const layout = new GroupLayout({ top: 0, max: 0 }, () => {});
  return { root, layout, grouper: new BlockGrouper(root, (group, size) => layout.track(group, size)) };
}

/** A page of `groups` wrappers, each of one slice too large to share one. */
function page(groups) {
  const { root, layout, grouper } = emptyPage();
  for (let i = 0; i < groups; i += 1) grouper.append(paragraphs(3), 250_000);
  const wrappers = [...root.children];
  return { layout, wrappers, far: () => wrappers.map((wrapper) => wrapper.classList.contains('far')) };
}

describe('GroupLayout with an intersection observer', () => {
  beforeEach(() => {
    vi.stubGlobal('IntersectionObserver', FakeObserver);
  });

  afterEach(() => {
    vi.unstubAllGlobals();
    document.body.replaceChildren();
  });

  describe('keeps far wrappers out of style', () => {
    it('starts every wrapper after the first far, watched until it comes near', () => {
      const { wrappers, far } = page(4);
      expect(far()).toEqual([false, true, true, true]);
      expect([...FakeObserver.last.observed]).toEqual(wrappers.slice(1));
    });

    it('brings a wrapper near when the observer reports it near, and only then', () => {
      const { wrappers, far } = page(3);
      FakeObserver.last.report(wrappers[2], false);
      expect(far()).toEqual([false, true, true]);
      FakeObserver.last.report(wrappers[2], true);
      expect(far()).toEqual([false, true, false]);
      expect(FakeObserver.last.observed.has(wrappers[2])).toBe(false);
    });

    it('brings a far wrapper near and lays it out when a jump needs one of its blocks', () => {
      const { layout, wrappers, far } = page(3);
      layout.reveal(wrappers[1].lastElementChild);
      expect(far()).toEqual([false, false, true]);
      expect(wrappers[1].classList.contains('laid-out')).toBe(true);
    });

    it('brings near the far wrappers a selection takes in, or all of them', () => {
      const { layout, wrappers, far } = page(4);
      const range = document.createRange();
      range.setStart(wrappers[0].firstChild, 0);
      range.setEnd(wrappers[2].firstChild, 0);
      layout.bringNear(range);
      expect(far()).toEqual([false, false, false, true]);
      layout.bringNear();
      expect(far()).toEqual([false, false, false, false]);
    });

    it('stops watching a wrapper that left the page, and all of them on a reset', () => {
      const { layout, wrappers } = page(3);
      layout.forget(wrappers[1]);
      expect([...FakeObserver.last.observed]).toEqual([wrappers[2]]);
      layout.reset();
      expect(FakeObserver.last.observed.size).toBe(0);
    });
  });

  describe('keeps far parts of long code blocks out of style', () => {
    /** A first wrapper of a paragraph, then a code block of a few lines and `count` parts, put in as a step. */
    function codePage(count) {
      const { layout, grouper } = emptyPage();
      grouper.append(paragraphs(1), 100);
      const pre = document.createElement('pre');
      const code = pre.appendChild(document.createElement('code'));
      code.textContent = 'let first;\n';
      for (let i = 0; i < count; i += 1) {
        const part = code.appendChild(document.createElement('span'));
        part.className = PART_CLASS;
        part.innerHTML = `<span class="hljs-keyword">let</span> line${i};\n`;
      }
      const fragment = document.createDocumentFragment();
      fragment.append(pre);
      layout.trackParts(fragment);
      grouper.extend(fragment);
      grouper.grow(100);
      const parts = [...code.children];
      return { layout, parts, far: () => parts.map((part) => part.classList.contains('far')) };
    }

    it('starts every part far, each brought near on its own', () => {
      const { layout, parts, far } = codePage(4);
      expect(far()).toEqual([true, true, true, true]);
      expect([...FakeObserver.last.observed]).toEqual(parts);
      FakeObserver.last.report(parts[2], true);
      expect(far()).toEqual([true, true, false, true]);
      // Seen again, parts stay as they are.
      layout.trackParts(parts[0].closest('.blocks'));
      expect(far()).toEqual([true, true, false, true]);
    });

    it('brings a part near for a jump into it, and those a selection takes in', () => {
      const { layout, parts, far } = codePage(5);
      layout.reveal(parts[3].firstElementChild);
      expect(far()).toEqual([true, true, true, false, true]);
      const range = document.createRange();
      range.setStart(parts[0].firstChild, 0);
      range.setEnd(parts[1].lastChild, 1);
      layout.bringNear(range);
      expect(far()).toEqual([false, false, true, false, true]);
      layout.bringNear();
      expect(far()).toEqual([false, false, false, false, false]);
    });
  });

  describe('brings the parts of a large table near one a frame, on the head\'s columns', () => {
    /** A wrapper holding a table whose body comes in `count` parts after its first rows. */
    function tablePage(count) {
      const { layout, grouper } = emptyPage();
      const table = document.createElement('table');
      table.innerHTML = '<thead><tr><th>a</th><th>b</th></tr></thead><tbody><tr><td>1</td><td>2</td></tr></tbody>'
        + `<tbody class="${TABLE_PART_CLASS}"><tr><td>3</td><td>4</td></tr><tr><td>5</td><td>6</td></tr></tbody>`.repeat(count);
      const fragment = document.createDocumentFragment();
      fragment.append(table);
      layout.trackParts(fragment);
      grouper.append(fragment, 100);
      const parts = [...table.tBodies].slice(1);
      return { layout, parts, far: () => parts.map((part) => part.classList.contains('far')) };
    }

    beforeEach(() => {
      vi.useFakeTimers({ toFake: ['requestAnimationFrame', 'setTimeout'] });
    });

    afterEach(() => {
      vi.useRealTimers();
    });

    /** A frame, and the task after it. */
    const frame = () => {
      vi.advanceTimersToNextFrame();
      vi.advanceTimersByTime(1);
    };

    it('one part a frame, in order, and none that left the viewport first', () => {
      const { parts, far } = tablePage(4);
      expect(far()).toEqual([true, true, true, true]);
      expect(parts.map((part) => part.style.getPropertyValue('--part-rows'))).toEqual(['2', '2', '2', '2']);
      for (const part of parts.slice(0, 3)) FakeObserver.last.report(part, true);
      FakeObserver.last.report(parts[1], false);
      expect(far()).toEqual([true, true, true, true]);
      // The first frame measures the head's columns; each after brings one part near.
      frame();
      frame();
      expect(far()).toEqual([false, true, true, true]);
      frame();
      expect(far()).toEqual([false, true, false, true]);
      frame();
      expect(far()).toEqual([false, true, false, true]);
      // Each part near takes the head's columns, and the table is laid out row group by row group.
      const table = parts[0].closest('table');
      expect(table.classList.contains('fixed-columns')).toBe(true);
      expect(parts[0].rows[0].cells[0].style.width).toBe(table.tHead.rows[0].cells[0].style.width);
    });

    it('brings a part near at once for a jump into it, with the columns', () => {
      const { layout, parts, far } = tablePage(3);
      layout.reveal(parts[2].rows[1].cells[0]);
      expect(far()).toEqual([true, true, false]);
      expect(parts[2].rows[0].cells[0].style.width).not.toBe('');
    });
  });
});

describe('GroupLayout without an intersection observer', () => {
  it('keeps no wrapper far, as nothing would bring it near', () => {
    const { far } = page(3);
    expect(far()).toEqual([false, false, false]);
  });
});
