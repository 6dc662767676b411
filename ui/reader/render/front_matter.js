// A leading block fenced by dashes is front matter only when it is a YAML
// mapping; a horizontal rule that happens to pair with a later one is Markdown.
import { escapeHtml } from './highlight.js';

const OPENING_FENCE = /^(-{3,})[ \t]*\r?\n/;

/**
 * The block a document may open with, by its fences alone.
 * @param {string} text
 * @returns {{value: string, end: number} | null} the text between the fences,
 *   and the offset just after the closing fence line
 */
export function findFrontMatter(text) {
  const opening = OPENING_FENCE.exec(text);
  if (!opening) return null;
  // Closed only by the same number of dashes, or by "...".
  const closing = new RegExp(`(?:${opening[1]}|\\.\\.\\.)[ \\t]*(?:\\r?\\n|$)`, 'y');
  const start = opening[0].length;
  for (let line = start; ; ) {
    closing.lastIndex = line;
    const match = closing.exec(text);
    if (match) {
      return { value: text.slice(start, line).replace(/\r?\n$/, ''), end: line + match[0].length };
    }
    const newline = text.indexOf('\n', line);
    if (newline === -1) return null;
    line = newline + 1;
  }
}

/**
 * @typedef {{key: string, value: string, nested: boolean}} FrontMatterEntry
 *   a top-level key and its value as text; nested values are their YAML text
 * @typedef {{value: string, end: number, entries: FrontMatterEntry[]}} FrontMatter
 */

let entriesModule = null;

/**
 * The front matter of a text: a fenced block that is empty or parses as a
 * YAML mapping. The YAML parser is loaded on the first text that opens with
 * a fence.
 * @param {string} text
 * @returns {Promise<FrontMatter | null>}
 */
export async function readFrontMatter(text) {
  const block = findFrontMatter(text);
  if (!block) return null;
  entriesModule ??= import('./front_matter_entries.js');
  const { frontMatterEntries } = await entriesModule;
  const entries = frontMatterEntries(block.value);
  return entries && { ...block, entries };
}

/**
 * The front matter as a compact two-column table; nothing for no entries.
 * @param {FrontMatterEntry[]} entries
 * @returns {string} markup
 */
export function frontMatterHtml(entries) {
  if (entries.length === 0) return '';
  const rows = entries.map(({ key, value, nested }) => {
    const cell = nested ? `<code>${escapeHtml(value)}</code>` : escapeHtml(value);
    return `<tr>\n<th scope="row">${escapeHtml(key)}</th>\n<td>${cell}</td>\n</tr>\n`;
  });
  return `<table class="frontmatter">\n<tbody>\n${rows.join('')}</tbody>\n</table>\n`;
}
