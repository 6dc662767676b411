import { describe, expect, it } from 'vitest';
import { GROUP_SIZE } from '../../ui/reader/block_groups.js';
import { spanNodes, spanOf } from '../../ui/reader/node_span.js';
import { patchSlices, planReuse, worthPatching } from '../../ui/reader/slice_reuse.js';

describe('planReuse', () => {
  it.each([
    ['nothing changed', 'abcd', 'abcd', [0, 1, 2, 3]],
    ['an edit in the middle', 'abcde', 'abXde', [0, 1, -1, 3, 4]],
    ['a slice split in two in the middle', 'abcde', 'abXYde', [0, 1, -1, -1, 3, 4]],
    ['an insert at the start', 'abc', 'XYabc', [-1, -1, 0, 1, 2]],
    ['a delete at the end', 'abcd', 'ab', [0, 1]],
    ['everything changed', 'abc', 'XYZ', [-1, -1, -1]],
    ['from nothing', '', 'ab', [-1, -1]],
    ['to nothing', 'ab', '', []],
    ['duplicate slices, one of them dropped', 'aXaXa', 'aXa', [0, 1, 2]],
    ['duplicate slices, one more of them', 'aXa', 'aXaXa', [0, 1, 2, -1, -1]],
    ['duplicates on both sides of an edit', 'aaYaa', 'aaZaa', [0, 1, -1, 3, 4]],
    ['a slice moved from the end to the start keeps the others', 'XabcdY', 'XdabcY', [0, -1, 1, 2, 3, 5]],
    ['two slices swapped keep one', 'XabY', 'XbaY', [0, -1, 1, 3]],
  ])('%s', (_name, before, after, plan) => {
    expect(planReuse([...before], [...after])).toEqual(plan);
  });

  it('keeps the slices on both sides of an edit in a long document', () => {
    const before = Array.from({ length: 5000 }, (_, i) => `<p>slice ${i}</p>`);
    const after = [...before.slice(0, 2500), '<p>new</p>', ...before.slice(2501)];
    const plan = planReuse(before, after);
    expect(plan.filter((index) => index < 0)).toHaveLength(1);
    expect(plan[2500]).toBe(-1);
    expect(plan.at(-1)).toBe(4999);
  });
});

/** One `<p>` per letter of a slice's HTML (spaces only make it longer). */
const paragraphsOf = (html) => [...html.trim()].map((letter) => Object.assign(document.createElement('p'), { textContent: letter }));

/** A page of wrappers holding slices. */
function page(groups) {
  const root = document.createElement('main');
  const shown = [];
  for (const names of groups) {
    const group = document.createElement('div');
    group.className = 'blocks';
    for (const name of names) {
      const nodes = paragraphsOf(name);
      group.append(...nodes);
      shown.push({ html: name, ...spanOf(nodes) });
    }
    root.append(group);
  }
  return { root, shown };
}

function fakeLayout() {
  return {
    tracked: new Map(),
    forgotten: [],
    track(group, size) {
      this.tracked.set(group, size);
    },
    forget(group) {
      this.forgotten.push(group);
    },
    trackParts() {},
  };
}

const fragmentOf = (after) => (j) => {
  const fragment = document.createDocumentFragment();
  fragment.append(...paragraphsOf(after[j]));
  return fragment;
};
const FULL = ' '.repeat(GROUP_SIZE);

const groupTexts = (root) => [...root.children].map((group) => [...group.children].map((p) => p.textContent).join(''));

describe('patchSlices', () => {
  it.each([
    ['an edit in the middle goes in the wrapper of the slice before', [['ab', 'cd'], ['ef']], ['ab', 'XY', 'ef'], ['abXY', 'ef']],
    ['an insert at the start goes in the first wrapper', [['ab'], ['cd']], ['X', 'ab', 'cd'], ['Xab', 'cd']],
    ['a delete at the end drops the wrapper it empties', [['ab'], ['cd', 'ef']], ['ab'], ['ab']],
    ['a wrapper emptied in the middle is dropped', [['ab'], ['cd'], ['ef']], ['ab', 'ef'], ['ab', 'ef']],
    ['a slice replaced alone stays in its wrapper', [['ab'], ['cd'], ['ef']], ['ab', 'XY', 'ef'], ['ab', 'XY', 'ef']],
    ['slices replaced together go in the wrapper before', [['ab'], ['cd', 'gh'], ['ef']], ['ab', 'XY', 'ZW', 'ef'], ['abXYZW', 'ef']],
    ['what goes past the end of a full wrapper opens a new one', [[`ab${FULL}`]], [`ab${FULL}`, 'X', 'Y'], ['ab', 'XY']],
    ['what goes inside a full wrapper stays in it', [[`ab${FULL}`, 'cd']], [`ab${FULL}`, 'X', 'cd'], ['abXcd']],
  ])('%s', (_name, groups, after, expected) => {
    const { root, shown } = page(groups);
    const kept = new Map(shown.map((slice) => [slice.html, spanNodes(slice)]));
    const layout = fakeLayout();
    const plan = planReuse(shown.map((slice) => slice.html), after);
    const next = patchSlices(shown, plan, after, fragmentOf(after), layout);

    expect(groupTexts(root)).toEqual(expected);
    // Kept slices keep their very nodes; every slice knows its nodes.
    for (const slice of next) {
      const nodes = spanNodes(slice);
      if (kept.has(slice.html)) expect(nodes).toEqual(kept.get(slice.html));
      expect(nodes.map((node) => node.textContent).join('')).toBe(slice.html.trim());
      expect(nodes.every((node) => root.contains(node))).toBe(true);
    }
    // Each wrapper that changed is tracked with the HTML it now holds; each dropped one is forgotten.
    for (const [group, size] of layout.tracked) {
      expect(group.parentNode).toBe(root);
      const inGroup = next.filter((slice) => slice.first?.parentNode === group);
      expect(size).toBe(inGroup.reduce((sum, slice) => sum + slice.html.length, 0));
    }
    expect(layout.forgotten.every((group) => group.parentNode === null)).toBe(true);
    expect(layout.forgotten).toHaveLength(Math.max(0, groups.length - expected.length));
  });
});

describe('patchSlices, for a slice edited alone', () => {
  it.each([
    ['its first block changed', 'abc', 'Xbc', 'bc'],
    ['a block in its middle changed', 'abc', 'aXc', 'ac'],
    ['its last block changed', 'abc', 'abX', 'ab'],
    ['a block added', 'abc', 'abXc', 'abc'],
    ['a block dropped', 'abc', 'ac', 'ac'],
    ['every block changed', 'abc', 'XYZ', ''],
    ['a block the page has changed since', 'abc', 'abX', 'a', (nodes) => nodes[1].classList.add('drawn')],
  ])('keeps the nodes that did not change: %s', (_name, before, edited, keptLetters, changeOnPage) => {
    const { root, shown } = page([['P', before, 'N']]);
    const old = spanNodes(shown[1]);
    changeOnPage?.(old);
    const after = ['P', edited, 'N'];
    const next = patchSlices(shown, planReuse(shown.map((slice) => slice.html), after), after, fragmentOf(after), fakeLayout());

    expect(groupTexts(root)).toEqual([`P${edited}N`]);
    const nodes = spanNodes(next[1]);
    expect(nodes.map((node) => node.textContent).join('')).toBe(edited);
    expect(nodes.every((node) => node.parentNode === root.firstChild)).toBe(true);
    expect(old.filter((node) => nodes.includes(node)).map((node) => node.textContent).join('')).toBe(keptLetters);
    expect(old.filter((node) => !nodes.includes(node)).every((node) => node.parentNode === null)).toBe(true);
  });
});

describe('worthPatching', () => {
  const shown = [{ html: 'aaaa', ...spanOf([{}]) }, { html: 'bb', ...spanOf([{}]) }, { html: '', ...spanOf([]) }];
  it.each([
    ['most of the new HTML kept', [0, -1], ['aaaa', 'XXX'], true],
    ['less than half kept', [-1, 1], ['XXXXX', 'bb'], false],
    ['only a slice without nodes kept', [2, -1], ['', 'X'], false],
    ['everything changed', [-1], ['X'], false],
  ])('%s', (_name, plan, after, worth) => {
    expect(worthPatching(shown, plan, after)).toBe(worth);
  });
});
