import { describe, expect, it } from 'vitest';
import { dirname, isMarkdown, normalizePath, resolvePath, safeDecode } from '../../ui/shared/paths.js';

describe('path helpers', () => {
  it.each([
    ['a%20b', 'a b'],
    ['%E2%9C%93', '✓'],
    ['100%', '100%'],
    ['%E2%9C', '%E2%9C'],
  ])('safeDecode(%j) is %j', (input, expected) => {
    expect(safeDecode(input)).toBe(expected);
  });

  it.each([
    ['', '/'],
    ['/', '/'],
    ['/a/./b//c/', '/a/b/c'],
    ['/a/b/../c', '/a/c'],
    ['/../../x', '/x'],
    ['a/b', '/a/b'],
  ])('normalizePath(%j) is %j', (input, expected) => {
    expect(normalizePath(input)).toBe(expected);
  });

  it.each([
    ['/docs/a.md', '/docs'],
    ['/a.md', '/'],
    ['a.md', '/'],
    ['/docs/guide/', '/docs/guide'],
  ])('dirname(%j) is %j', (input, expected) => {
    expect(dirname(input)).toBe(expected);
  });

  it.each([
    ['/docs/guide', 'pic.png', '/docs/guide/pic.png'],
    ['/docs/guide', '../img/a%20b.png', '/docs/img/a b.png'],
    ['/docs/guide', '/etc/x.png', '/etc/x.png'],
    ['/docs/guide', '%2Fetc%2Fx.png', '/etc/x.png'],
    ['/docs', '../../../x.md', '/x.md'],
  ])('resolvePath(%j, %j) is %j', (base, rel, expected) => {
    expect(resolvePath(base, rel)).toBe(expected);
  });

  it.each([
    ['/a/b.md', true],
    ['/a/B.MARKDOWN', true],
    ['/a/b.mdx', false],
    ['/a/md', false],
    ['/a/b.md/', false],
  ])('isMarkdown(%j) is %j', (input, expected) => {
    expect(isMarkdown(input)).toBe(expected);
  });
});
