// Loaded on the first text that opens with a fence: YAML is needed only to
// tell front matter from a pair of horizontal rules.
import { isMap, isScalar, parseDocument } from 'yaml';

/** @typedef {import('./front_matter.js').FrontMatterEntry} FrontMatterEntry */

/** A value's source text, with the indentation of its first line taken off every line. */
function sourceOf(node, text) {
  const [start, end] = node.range;
  const column = start - (text.lastIndexOf('\n', start - 1) + 1);
  const indent = new RegExp(`\\n {0,${column}}`, 'g');
  return text.slice(start, end).replace(/\r/g, '').replace(indent, '\n').trimEnd();
}

/** Strings as parsed (quotes and folding resolved); numbers, booleans and nulls as written. */
function scalarText(node) {
  return typeof node.value === 'string' ? node.value : (node.source ?? String(node.value));
}

function textOf(node, text) {
  if (node === null || node === undefined) return { value: '', nested: false };
  if (isScalar(node)) return { value: scalarText(node), nested: false };
  return { value: sourceOf(node, text), nested: true };
}

/**
 * @param {string} text the text between the fences
 * @returns {FrontMatterEntry[] | null} the top-level entries in order, none for
 *   an empty block, null when the text is not a YAML mapping
 */
export function frontMatterEntries(text) {
  // Repeated keys are common in hand-written front matter and harm nothing here.
  const document = parseDocument(text, { uniqueKeys: false });
  if (document.errors.length > 0) return null;
  if (document.contents === null) return [];
  if (!isMap(document.contents)) return null;
  return document.contents.items.map(({ key, value }) => ({
    key: textOf(key, text).value,
    ...textOf(value, text),
  }));
}
