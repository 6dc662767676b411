import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { findFragment, fragmentOf } from '../../ui/reader/fragments.js';
import { sanitizeDocument } from '../../ui/reader/render/sanitize.js';
import { cssEscape } from './support/css_escape.js';

beforeEach(() => vi.stubGlobal('CSS', { escape: cssEscape }));
afterEach(() => vi.unstubAllGlobals());

/** A content root holding `html` as the sanitiser lets it through. */
function content(html) {
  const root = document.createElement('main');
  root.append(sanitizeDocument(html, window));
  return root;
}

describe('findFragment', () => {
  const root = () =>
    content(
      '<h2 id="scripts">Scripts</h2><h2 id="forms">Forms</h2><p id="fnref1:1">ref</p>' +
        '<a name="old"></a><a name="both"></a><p id="both">by id</p><p id="user-content-written">w</p>',
    );

  it.each([
    ['a heading named after a document property', 'scripts', 'H2#user-content-scripts'],
    ['the same heading with the prefix written out', 'user-content-forms', 'H2#user-content-forms'],
    ['an id with a character special in CSS', 'fnref1:1', 'P#user-content-fnref1:1'],
    ['an a element by name', 'old', 'A'],
    ['an id before an a element of the same name', 'both', 'P#user-content-both'],
    ['an id the document wrote with the prefix', 'written', 'P#user-content-written'],
    ['nothing of that name', 'nowhere', null],
    ['an empty name', '', null],
    ['no name', undefined, null],
  ])('%s', (_name, fragment, expected) => {
    const element = findFragment(root(), fragment);
    expect(element && `${element.tagName}${element.id ? `#${element.id}` : ''}`).toBe(expected);
  });

  it('no document element shadows a property of the page', () => {
    const names = ['scripts', 'links', 'images', 'plugins', 'forms', 'title', 'cookie', 'domain', 'body'];
    const root = content(names.map((name) => `<h2 id="${name}">x</h2><img name="${name}">`).join(''));
    document.body.append(root);
    try {
      const shadowed = (name) => [document[name], window[name]].some((value) => value instanceof Node && root.contains(value));
      expect(names.filter(shadowed)).toEqual([]);
      expect(names.map((name) => fragmentOf(findFragment(root, name)))).toEqual(names);
    } finally {
      root.remove();
    }
  });
});

describe('fragmentOf', () => {
  it.each([
    ['<h1 id="user-content-intro">', 'intro'],
    ['<h1 id="intro">', 'intro'],
    ['<h1 id="user-content-">', ''],
    ['<h1>', ''],
  ])('%s names %j', (html, expected) => {
    const box = document.createElement('div');
    box.innerHTML = html;
    expect(fragmentOf(box.firstElementChild)).toBe(expected);
  });
});
