// Pure helpers over absolute, "/"-separated paths.

/** Percent-decodes `s` as a URI component; a malformed `s` comes back unchanged. */
export function safeDecode(s) {
  try {
    return decodeURIComponent(s);
  } catch {
    return s;
  }
}

/** Lexical normalisation: always absolute, never a trailing "/". */
export function normalizePath(p) {
  const kept = [];
  for (const segment of p.split('/')) {
    if (segment === '' || segment === '.') continue;
    if (segment === '..') kept.pop();
    else kept.push(segment);
  }
  return '/' + kept.join('/');
}

export function dirname(p) {
  const slash = p.lastIndexOf('/');
  return slash <= 0 ? '/' : p.slice(0, slash);
}

export function resolvePath(base, rel) {
  const r = safeDecode(rel);
  return normalizePath(r.startsWith('/') ? r : `${base}/${r}`);
}

export function isMarkdown(p) {
  return /\.(md|markdown)$/i.test(p);
}
