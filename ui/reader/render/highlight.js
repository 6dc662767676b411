// Code blocks: highlight.js with its common language set and no guessing.
// Languages that do not come with the page are fetched before a text that
// names them is rendered, so the synchronous highlight hook finds them.
import hljs from 'highlight.js/lib/core';
import { unescapeAll } from 'markdown-it/lib/common/utils.mjs';
import { BoundedMemo } from './bounded_memo.js';
import { codeInParts } from './code_parts.js';
import { fenceLanguage } from './fence_info.js';
import { LANGUAGES } from './languages.js';

/** Every name and alias, lower-cased, to its language. */
const BY_NAME = new Map(
  LANGUAGES.flatMap((language) => [language.name, ...language.aliases].map((name) => [name.toLowerCase(), language])),
);
/**
 * Highlighted code, in parts when long, by language and code: highlighting is
 * most of a render's time, and a reload's code blocks are mostly those of the
 * version before.
 */
const highlighted = new BoundedMemo(2 ** 21);
/** @type {Map<string, Promise<void>>} language name to its registration */
const registering = new Map();

for (const language of LANGUAGES) {
  if (language.bundled) {
    hljs.registerLanguage(language.name, language.definition);
    registering.set(language.name, Promise.resolve());
  }
}

const languageNamed = (name) => BY_NAME.get(name.toLowerCase());
const isKnown = (name) => languageNamed(name) !== undefined;

/** Registers one language; simultaneous requests share one fetch. */
function register(language) {
  let done = registering.get(language.name);
  if (!done) {
    done = language.definition().then(({ default: definition }) => {
      hljs.registerLanguage(language.name, definition);
      // Tells benchmarks and tests which language chunks a document needed.
      performance.mark(`varnu:language-loaded:${language.name}`);
    });
    registering.set(language.name, done);
  }
  return done;
}

/** The languages and, transitively, every language they embed (embedding may be mutual). */
function withEmbedded(languages) {
  const all = new Set(languages);
  for (const language of all) for (const name of language.embeds) all.add(languageNamed(name));
  return all;
}

// A fence opener, also inside quotes and list items; its info string.
const FENCE_INFO = /^[ \t>*+\-\d.)]*(?:`{3,}|~{3,})(.*)$/gm;

/** The languages the fences of `text` may name. */
function fenceLanguagesIn(text) {
  const named = new Set();
  for (const [, info] of text.matchAll(FENCE_INFO)) {
    const { language } = fenceLanguage(unescapeAll(info), isKnown);
    if (language) named.add(languageNamed(language));
  }
  return named;
}

/**
 * The names of the languages the fences of `text` may name, each once.
 * @param {string} text
 * @returns {string[]}
 */
export function fenceLanguages(text) {
  return [...fenceLanguagesIn(text)].map((language) => language.name);
}

/**
 * Registers every language a fence of `text` may name, so the highlight hook
 * finds it. Generous on purpose: a fence that is not one costs a chunk, a
 * missed one would lose its colours.
 * @param {string} text
 * @returns {Promise<void>}
 */
export async function loadLanguagesFor(text) {
  await Promise.all([...withEmbedded(fenceLanguagesIn(text))].map(register));
}

export function escapeHtml(text) {
  return text
    .replaceAll('&', '&amp;')
    .replaceAll('<', '&lt;')
    .replaceAll('>', '&gt;')
    .replaceAll('"', '&quot;');
}

/**
 * markdown-it's `highlight` hook. `lang` is the fence's first info word as
 * written; the class keeps that spelling even though the lookup ignores case
 * and attributes after a "," or "{".
 * @param {string} code
 * @param {string} lang
 * @returns {string} a whole `pre` block, which markdown-it uses unwrapped
 */
export function highlightCode(code, lang) {
  const { word, language } = fenceLanguage(lang, isKnown);
  const name = language && languageNamed(language).name;
  // A language not yet fetched means the text skipped loadLanguagesFor: plain code then.
  if (name && hljs.getLanguage(name)) {
    const value = highlighted.get(`${name}\n${code}`,
      () => codeInParts(hljs.highlight(code, { language: name, ignoreIllegals: true }).value));
    return `<pre><code class="hljs language-${escapeHtml(word)}">${value}</code></pre>`;
  }
  return `<pre><code class="hljs">${codeInParts(escapeHtml(code))}</code></pre>`;
}
