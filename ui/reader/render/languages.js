// highlight.js's common language set, in its registration order, with each
// language's aliases and the languages it embeds (highlight.js drops embedded
// code to plain text when the embedded language is missing). The languages a
// README's first screen most often shows come with the page; every other one
// is a chunk of its own, fetched when a fence names it.
import bash from 'highlight.js/lib/languages/bash';
import css from 'highlight.js/lib/languages/css';
import graphql from 'highlight.js/lib/languages/graphql';
import javascript from 'highlight.js/lib/languages/javascript';
import json from 'highlight.js/lib/languages/json';
import plaintext from 'highlight.js/lib/languages/plaintext';
import python from 'highlight.js/lib/languages/python';
import shell from 'highlight.js/lib/languages/shell';
import xml from 'highlight.js/lib/languages/xml';

/**
 * @typedef {object} Language
 * @property {string} name
 * @property {string[]} aliases
 * @property {string[]} embeds languages this one highlights inside itself
 * @property {Function | (() => Promise<{default: Function}>)} definition the
 *   definition itself when it comes with the page, else its chunk's loader
 * @property {boolean} bundled
 */

const bundled = (name, aliases, embeds, definition) => ({ name, aliases, embeds, definition, bundled: true });
const lazy = (name, aliases, embeds, definition) => ({ name, aliases, embeds, definition, bundled: false });

/** @type {Language[]} */
export const LANGUAGES = [
  bundled('xml', ['html', 'xhtml', 'rss', 'atom', 'xjb', 'xsd', 'xsl', 'plist', 'wsf', 'svg'], ['css', 'javascript'], xml),
  bundled('bash', ['sh', 'zsh'], [], bash),
  lazy('c', ['h'], [], () => import('highlight.js/lib/languages/c')),
  lazy('cpp', ['cc', 'c++', 'h++', 'hpp', 'hh', 'hxx', 'cxx'], [], () => import('highlight.js/lib/languages/cpp')),
  lazy('csharp', ['cs', 'c#'], [], () => import('highlight.js/lib/languages/csharp')),
  bundled('css', [], [], css),
  lazy('markdown', ['md', 'mkdown', 'mkd'], ['xml'], () => import('highlight.js/lib/languages/markdown')),
  lazy('diff', ['patch'], [], () => import('highlight.js/lib/languages/diff')),
  lazy('ruby', ['rb', 'gemspec', 'podspec', 'thor', 'irb'], [], () => import('highlight.js/lib/languages/ruby')),
  lazy('go', ['golang'], [], () => import('highlight.js/lib/languages/go')),
  bundled('graphql', ['gql'], [], graphql),
  lazy('ini', ['toml'], [], () => import('highlight.js/lib/languages/ini')),
  lazy('java', ['jsp'], [], () => import('highlight.js/lib/languages/java')),
  bundled('javascript', ['js', 'jsx', 'mjs', 'cjs'], ['xml', 'css', 'graphql'], javascript),
  bundled('json', ['jsonc', 'json5'], [], json),
  lazy('kotlin', ['kt', 'kts', 'ktm', 'ktx'], [], () => import('highlight.js/lib/languages/kotlin')),
  lazy('less', [], [], () => import('highlight.js/lib/languages/less')),
  lazy('lua', ['pluto'], [], () => import('highlight.js/lib/languages/lua')),
  lazy('makefile', ['mk', 'mak', 'make'], [], () => import('highlight.js/lib/languages/makefile')),
  lazy('perl', ['pl', 'pm'], [], () => import('highlight.js/lib/languages/perl')),
  lazy('objectivec', ['mm', 'objc', 'obj-c', 'obj-c++', 'objective-c++'], [], () => import('highlight.js/lib/languages/objectivec')),
  lazy('php', [], [], () => import('highlight.js/lib/languages/php')),
  lazy('php-template', [], ['xml', 'php'], () => import('highlight.js/lib/languages/php-template')),
  bundled('plaintext', ['text', 'txt'], [], plaintext),
  bundled('python', ['py', 'gyp', 'ipython'], [], python),
  lazy('python-repl', ['pycon'], ['python'], () => import('highlight.js/lib/languages/python-repl')),
  lazy('r', [], [], () => import('highlight.js/lib/languages/r')),
  lazy('rust', ['rs'], [], () => import('highlight.js/lib/languages/rust')),
  lazy('scss', [], [], () => import('highlight.js/lib/languages/scss')),
  bundled('shell', ['console', 'shellsession'], ['bash'], shell),
  lazy('sql', [], [], () => import('highlight.js/lib/languages/sql')),
  lazy('swift', [], [], () => import('highlight.js/lib/languages/swift')),
  lazy('yaml', ['yml'], ['ruby'], () => import('highlight.js/lib/languages/yaml')),
  lazy('typescript', ['ts', 'tsx', 'mts', 'cts'], ['xml', 'css', 'graphql'], () => import('highlight.js/lib/languages/typescript')),
  lazy('vbnet', ['vb'], [], () => import('highlight.js/lib/languages/vbnet')),
  lazy('wasm', [], [], () => import('highlight.js/lib/languages/wasm')),
];
