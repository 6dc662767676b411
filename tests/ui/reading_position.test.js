import { describe, expect, it, vi } from 'vitest';
import { blockMarks, captureAnchor, followsBottom, restoreAnchor } from '../../ui/reader/document_view.js';

const marks = (...entries) => entries.map(([sig, top]) => ({ sig, top }));

describe('blockMarks', () => {
  it('marks each direct child element with its tag, trimmed text and document top', () => {
    const root = document.createElement('main');
    root.innerHTML =
      `text <h1>  Title  </h1>\n<p>${'x'.repeat(70)}<em>nested</em></p><hr><svg><text>S</text></svg>`;
    const viewportTops = new Map([...root.children].map((child, i) => [child, i * 50 - 30]));
    vi.spyOn(Element.prototype, 'getBoundingClientRect').mockImplementation(function () {
      return { top: viewportTops.get(this) };
    });
    const list = blockMarks(root, 30);
    expect(Array.from({ length: list.length }, (_, i) => list.at(i))).toEqual(
      marks(['H1:Title', 0], [`P:${'x'.repeat(60)}`, 50], ['HR:', 100], ['svg:S', 150]),
    );
    vi.restoreAllMocks();
  });
});

describe('captureAnchor', () => {
  const blocks = marks(['P:a', 24], ['P:b', 124], ['P:c', 224]);
  it.each([
    ['inside a block', blocks, 150, 1000, { index: 1, sig: 'P:b', offset: 26, ratio: 0.15 }],
    ['exactly at a block top', blocks, 124, 1000, { index: 1, sig: 'P:b', offset: 0, ratio: 0.124 }],
    ['past the last block', blocks, 900, 1000, { index: 2, sig: 'P:c', offset: 676, ratio: 0.9 }],
    ['the padding above the first block', blocks, 0, 1000, { index: 0, sig: 'P:a', offset: -24, ratio: 0 }],
    ['a page that cannot scroll', blocks, 0, 0, { index: 0, sig: 'P:a', offset: -24, ratio: 0 }],
    ['an empty document', [], 300, 600, { index: -1, sig: '', offset: 0, ratio: 0.5 }],
  ])('%s', (_name, list, top, max, expected) => {
    expect(captureAnchor(list, top, max)).toEqual(expected);
  });
});

describe('restoreAnchor', () => {
  const anchor = (index, sig, offset, ratio = 0.5) => ({ index, sig, offset, ratio });
  it.each([
    ['the same block in place', anchor(1, 'P:b', 10), marks(['P:a', 0], ['P:b', 100], ['P:c', 200]), 1000, 110],
    ['the block moved down by an insertion', anchor(1, 'P:b', 10), marks(['P:new', 0], ['P:a', 100], ['P:b', 200]), 1000, 210],
    ['an edited block falls back to its index', anchor(1, 'P:b', 10), marks(['P:a', 0], ['P:b edited', 150], ['P:c', 300]), 1000, 160],
    ['with fewer blocks than the index, the ratio', anchor(3, 'P:d', 10, 0.25), marks(['P:a', 0], ['P:b', 100]), 800, 200],
    ['an empty document before, the ratio', anchor(-1, '', 0, 0.25), marks(['P:a', 0]), 800, 200],
    ['an empty document after, the ratio', anchor(0, 'P:a', 5, 0.25), [], 0, 0],
    ['repeated signatures: the nearest to the old index', anchor(3, 'P:r', 0), marks(['P:r', 0], ['P:x', 100], ['P:r', 200], ['P:x', 300], ['P:x', 400], ['P:r', 500]), 1000, 200],
    ['repeated signatures: the earlier on a tie', anchor(2, 'P:r', 0), marks(['P:r', 0], ['P:r', 100], ['P:x', 200], ['P:r', 300]), 1000, 100],
    ['clamped to 0', anchor(0, 'P:a', -24), marks(['P:a', 10]), 1000, 0],
    ['clamped to max', anchor(0, 'P:a', 900), marks(['P:a', 500]), 1000, 1000],
    ['a ratio clamped to max', anchor(-1, '', 0, 2), [], 300, 300],
  ])('%s', (_name, saved, list, max, expected) => {
    expect(restoreAnchor(saved, list, max)).toBe(expected);
  });
});

describe('followsBottom', () => {
  it.each([
    ['at the bottom, longer', 500, 500, 700, true],
    ['4 px short of the bottom, longer', 496, 500, 501, true],
    ['5 px short of the bottom, longer', 495, 500, 700, false],
    ['at the bottom, the same length', 500, 500, 500, false],
    ['at the bottom, shorter', 500, 500, 300, false],
    ['a page that could not scroll and now can', 0, 0, 200, true],
    ['in the middle, longer', 100, 500, 900, false],
  ])('%s', (_name, top, max, newMax, expected) => {
    expect(followsBottom(top, max, newMax)).toBe(expected);
  });
});
