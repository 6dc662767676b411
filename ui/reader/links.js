// What a click on a link in the document does.
import { dirname, isMarkdown, resolvePath, safeDecode } from '../shared/paths.js';

const DESKTOP_EXTENSIONS = new Set([
  'pdf', 'png', 'jpg', 'jpeg', 'gif', 'webp', 'svg', 'bmp', 'tif', 'tiff', 'heic', 'txt', 'csv',
  'tsv', 'log', 'json', 'yml', 'yaml', 'toml', 'mp3', 'mp4', 'mov', 'webm', 'm4a', 'wav',
]);

/** Files the desktop opens with their application; any other file is revealed instead. */
export function opensWithDesktop(path) {
  const name = path.slice(path.lastIndexOf('/') + 1);
  const dot = name.lastIndexOf('.');
  return dot >= 0 && DESKTOP_EXTENSIONS.has(name.slice(dot + 1).toLowerCase());
}

/**
 * @typedef {{kind: 'anchor', id: string}
 *   | {kind: 'external', url: string}
 *   | {kind: 'markdown', path: string, id: string | null}
 *   | {kind: 'file', path: string}} LinkRecord
 */

/**
 * @param {string} href the link's href as written
 * @param {string | null} current the shown document's path
 * @returns {LinkRecord | null} null: the click does nothing
 */
export function classifyLink(href, current) {
  const h = href.trim();
  if (h.startsWith('#')) return { kind: 'anchor', id: safeDecode(h.slice(1)) };
  if (h.startsWith('//')) return { kind: 'external', url: `https:${h}` };
  if (/^(https?|mailto):/i.test(h)) return { kind: 'external', url: h };

  let rest;
  let base;
  if (/^file:\/\//i.test(h)) {
    rest = h.slice('file://'.length);
    base = '/';
  } else if (/^[a-z][a-z0-9+.-]*:/i.test(h)) {
    return null;
  } else {
    rest = h;
    base = current === null ? null : dirname(current);
  }
  if (base === null && !rest.startsWith('/')) return null;

  const hash = rest.indexOf('#');
  const beforeHash = hash < 0 ? rest : rest.slice(0, hash);
  const query = beforeHash.indexOf('?');
  const pathPart = query < 0 ? beforeHash : beforeHash.slice(0, query);
  const decodedId = hash < 0 ? '' : safeDecode(rest.slice(hash + 1));
  const id = decodedId === '' ? null : decodedId;

  if (pathPart === '') return id === null ? null : { kind: 'anchor', id };
  const path = resolvePath(base ?? '/', pathPart);
  return isMarkdown(path) ? { kind: 'markdown', path, id } : { kind: 'file', path };
}
