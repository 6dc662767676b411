// The lines of a document that define link references and footnotes: a first
// screen rendered from the document's start needs those defined further down.
// Small and without the engine, so the page can find them too.

const LINK_DEFINITION = /^ {0,3}\[[^\]\n]+\]:/;

/**
 * The lines after `from` that define link references or footnotes, so a first
 * screen can resolve what the document defines further down. One line each;
 * a definition that runs on is mended by the whole parse.
 * @param {string} text
 * @param {number} from
 * @returns {string}
 */
export function definitionLines(text, from) {
  const lines = [];
  for (let at = text.indexOf(']:', from); at !== -1; at = text.indexOf(']:', at + 2)) {
    const lineStart = text.lastIndexOf('\n', at) + 1;
    if (lineStart < from) continue;
    const newline = text.indexOf('\n', at);
    const line = text.slice(lineStart, newline === -1 ? text.length : newline);
    if (LINK_DEFINITION.test(line)) lines.push(line);
    if (newline === -1) break;
    at = newline - 1;
  }
  return lines.join('\n\n');
}
