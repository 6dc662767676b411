import { describe, expect, it } from 'vitest';
import { classifyLink, opensWithDesktop } from '../../ui/reader/links.js';

describe('classifyLink', () => {
  const current = '/docs/guide/readme.md';
  it.each([
    ['../notes/a%20b.md#Part%20two', { kind: 'markdown', path: '/docs/notes/a b.md', id: 'Part two' }],
    ['img/Chart.PNG', { kind: 'file', path: '/docs/guide/img/Chart.PNG' }],
    ['data.zip', { kind: 'file', path: '/docs/guide/data.zip' }],
    ['sub/', { kind: 'file', path: '/docs/guide/sub' }],
    ['other.md?plain=1', { kind: 'markdown', path: '/docs/guide/other.md', id: null }],
    ['?x', null],
    ['?x#y', { kind: 'anchor', id: 'y' }],
    ['#', { kind: 'anchor', id: '' }],
    ['#fnref%3A1', { kind: 'anchor', id: 'fnref:1' }],
    ['tel:123', null],
    ['javascript:alert(1)', null],
    ['//example.org/x', { kind: 'external', url: 'https://example.org/x' }],
    ['HTTPS://example.org', { kind: 'external', url: 'HTTPS://example.org' }],
    ['mailto:a@b.c', { kind: 'external', url: 'mailto:a@b.c' }],
    ['file:///etc/hosts', { kind: 'file', path: '/etc/hosts' }],
    ['file://host/x.md', { kind: 'markdown', path: '/host/x.md', id: null }],
    ['README.MARKDOWN', { kind: 'markdown', path: '/docs/guide/README.MARKDOWN', id: null }],
    ['a%2Fb.md', { kind: 'markdown', path: '/docs/guide/a/b.md', id: null }],
    ['../../../../x.md', { kind: 'markdown', path: '/x.md', id: null }],
    ['readme.md#x', { kind: 'markdown', path: '/docs/guide/readme.md', id: 'x' }],
    ['  spaced.md  ', { kind: 'markdown', path: '/docs/guide/spaced.md', id: null }],
    ['', null],
  ])('%j in %s', (href, expected) => {
    expect(classifyLink(href, current)).toEqual(expected);
  });

  it('needs a document for relative links, but not for absolute ones', () => {
    expect(classifyLink('a.md', null)).toBeNull();
    expect(classifyLink('/abs/a.md', null)).toEqual({ kind: 'markdown', path: '/abs/a.md', id: null });
  });
});

describe('opensWithDesktop', () => {
  it.each([
    ['/a/b.PDF', true],
    ['/a/photo.heic', true],
    ['/a/data.zip', false],
    ['/a/noextension', false],
    ['/a.dir/file', false],
  ])('%s: %s', (path, expected) => {
    expect(opensWithDesktop(path)).toBe(expected);
  });
});
