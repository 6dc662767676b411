import { JSDOM } from 'jsdom';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { readyFormulas } from '../../ui/reader/formula_readying.js';

const FORMULA = '<span class="katex"><span class="katex-mathml"><math><mi>x</mi></math></span>'
  + '<span class="katex-html" aria-hidden="true"><span class="mord mathnormal">x</span></span></span>';

const formulas = (count) => `<p>${FORMULA}</p>`.repeat(count);

/** A fresh page, and a document about to show in it, off the page. */
function pageWith(html) {
  const { window } = new JSDOM('<!doctype html><body><main id="content"></main></body>');
  const content = window.document.createDocumentFragment();
  const block = window.document.createElement('div');
  block.innerHTML = html;
  content.append(block);
  return { doc: window.document, root: window.document.getElementById('content'), content, block };
}

describe('readyFormulas', () => {
  afterEach(() => vi.restoreAllMocks());

  it('lays out hidden copies of the first formulas in the page, then takes them away and leaves the document as it was', () => {
    const { doc, root, content, block } = pageWith(formulas(10));
    const before = block.innerHTML;
    const laidOut = [];
    vi.spyOn(doc.defaultView.Element.prototype, 'getBoundingClientRect').mockImplementation(function measure() {
      laidOut.push({ connected: this.isConnected, hidden: this.getAttribute('aria-hidden'), formulas: this.querySelectorAll('.katex').length });
      return new doc.defaultView.DOMRect();
    });

    expect(readyFormulas(content, root.parentElement)).toBe(true);

    expect(laidOut).toEqual([{ connected: true, hidden: 'true', formulas: 1 }]);
    expect(doc.body.children).toHaveLength(1);
    expect(block.innerHTML).toBe(before);
  });

  it.each([
    ['none, then many, then many again', [0, 10, 10], [false, true, false]],
    ['a few (their own layout readies the page), then many', [3, 10], [false, false]],
    ['many, in another page', [10], [true]],
  ])('lays a copy out once per page, for a document with many formulas: %s', (_, counts, readied) => {
    const { root, content, block } = pageWith('');
    const outcomes = counts.map((count) => {
      block.innerHTML = count > 0 ? formulas(count) : '<p>Plain text.</p>';
      return readyFormulas(content, root.parentElement);
    });
    expect(outcomes).toEqual(readied);
  });
});
