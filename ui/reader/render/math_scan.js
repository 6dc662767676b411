// Whether a text may hold math, without parsing it: a "$" counts unless it is
// surely inside a fenced code block or a code span, where the math engine
// renders exactly as the plain one. Wherever the structure is in doubt the
// answer is yes: a needless yes costs the math chunk, a wrong no would show a
// formula as its TeX source.

const OPENER = /^([ \t]*)(`{3,}|~{3,})(.*)$/;
// A fence run after container markers (lists, quotes) or deeper indentation:
// a fence this scan does not follow.
const FENCE_ELSEWHERE = /^[ \t>*+\-\d.)]*(?:`{3}|~{3})/;
// Constructs that may swallow backticks or reach over lines in ways a
// per-line code-span match cannot follow: HTML, autolinks, link destinations
// and titles, footnote labels, bare URLs, reference definitions.
const INLINE_DOUBT = /<|\]\(|\[\^|:\/\/|^ {0,3}\[/;
// HTML blocks that run over blank lines until an end marker.
const RAW_BLOCKS = [
  [/^<(?:script|pre|style|textarea)(?=\s|>|$)/i, /<\/(?:script|pre|style|textarea)>/i],
  [/^<!--/, /-->/],
  [/^<\?/, /\?>/],
  [/^<![A-Za-z]/, />/],
  [/^<!\[CDATA\[/, /\]\]>/],
];
const RAW_ANYWHERE = /<(?:!|\?|script|pre|style|textarea)/i;
// A line without any of these opens no code, HTML or link and holds no dollar.
const NOTABLE = /[$`~<[:]/;
// A delimiter row under a line with "|" makes that line a table header, even
// one that starts like a fence.
const DELIMITER_ROW = /^[ \t|:-]*-[ \t|:-]*$/;

/** Leading white space in columns, tabs to the next multiple of four. */
function indentOf(line) {
  let columns = 0;
  for (const ch of line) {
    if (ch === ' ') columns += 1;
    else if (ch === '\t') columns += 4 - (columns % 4);
    else break;
  }
  return columns;
}

function isBlank(line) {
  for (let i = 0; i < line.length; i += 1) {
    const code = line.charCodeAt(i);
    if (code !== 32 && code !== 9) return false;
  }
  return true;
}

function openerOf(line) {
  const match = OPENER.exec(line);
  if (!match || indentOf(line) >= 4) return null;
  const [, , run, info] = match;
  // A backtick run with a backtick in its info string is inline code, not a fence.
  if (run[0] === '`' && info.includes('`')) return null;
  return { char: run[0], length: run.length, indent: indentOf(line) };
}

function closes(line, fence) {
  const rest = line.trimStart();
  let run = 0;
  while (rest[run] === fence.char) run += 1;
  return run >= fence.length && isBlank(rest.slice(run));
}

/**
 * Walks one line outside fences. Returns 'dollar' on a "$" outside code
 * spans, 'open' when a backtick run finds no closer on the line (a span may
 * reach into the next lines), else 'clean'. Table cells are parsed apart, so
 * runs are matched only within the stretch between two "|"; after a run left
 * open, what follows on the line is in doubt.
 */
function scanInline(line) {
  let offset = 0;
  for (const cell of line.split('|')) {
    for (let i = 0; i < cell.length; ) {
      const ch = cell[i];
      if (ch === '\\' && (cell[i + 1] === '`' || cell[i + 1] === '\\')) {
        i += 2;
      } else if (ch === '$') {
        return 'dollar';
      } else if (ch === '`') {
        let length = 1;
        while (cell[i + length] === '`') length += 1;
        const closer = closingRun(cell, i + length, length);
        if (closer < 0) return line.includes('$', offset + i) ? 'dollar' : 'open';
        i = closer + length;
      } else {
        i += 1;
      }
    }
    offset += cell.length + 1;
  }
  return 'clean';
}

/** Start of the next run of exactly `length` backticks from `from`, or -1. */
function closingRun(text, from, length) {
  for (let i = text.indexOf('`', from); i >= 0; ) {
    let end = i;
    while (text[end] === '`') end += 1;
    if (end - i === length) return i;
    i = text.indexOf('`', end);
  }
  return -1;
}

/**
 * @param {string} text
 * @returns {boolean} false only when every "$" is inside a fence or a code span
 */
export function mayHoldMath(text) {
  if (!text.includes('$')) return false;
  // Line breaks as markdown-it reads them.
  const source = text.includes('\r') ? text.replace(/\r\n?/g, '\n') : text;
  const lineEnd = (start) => {
    const end = source.indexOf('\n', start);
    return end < 0 ? source.length : end;
  };
  const fromHere = (start) => source.includes('$', start);
  let fence = null;
  let rawEnd = null;
  // Since the last blank line, inline structure is not known for sure.
  let doubt = false;
  for (let start = 0, end = 0; start <= source.length; start = end + 1) {
    end = lineEnd(start);
    const line = source.slice(start, end);
    if (rawEnd) {
      if (line.includes('$')) return true;
      if (rawEnd.test(line)) rawEnd = null;
      continue;
    }
    if (fence) {
      if (fence.indent === 0 && !line.includes(fence.char)) continue;
      const indent = indentOf(line);
      // An indented fence may sit in a list item: its end is then not known.
      if (fence.indent > 0 && !isBlank(line) && (indent < fence.indent || indent >= 4)) {
        if (closes(line, fence) || indent < fence.indent) return fromHere(start);
      }
      if (indent < 4 && closes(line, fence)) fence = null;
      continue;
    }
    if (isBlank(line)) {
      doubt = false;
      continue;
    }
    if (!NOTABLE.test(line)) continue;
    const opener = openerOf(line);
    if (opener) {
      const tableHeader = line.includes('|') && DELIMITER_ROW.test(source.slice(end + 1, lineEnd(end + 1)));
      if (doubt || tableHeader) return fromHere(start);
      fence = opener;
      continue;
    }
    if (FENCE_ELSEWHERE.test(line)) return fromHere(start);
    const trimmed = line.trimStart();
    if (indentOf(line) < 4 && trimmed.startsWith('<')) {
      const raw = RAW_BLOCKS.find(([begin]) => begin.test(trimmed));
      if (raw) {
        if (indentOf(line) > 0) return fromHere(start);
        if (line.includes('$')) return true;
        if (!raw[1].test(trimmed)) rawEnd = raw[1];
        continue;
      }
    } else if (RAW_ANYWHERE.test(line)) {
      return fromHere(start);
    }
    if (INLINE_DOUBT.test(line)) doubt = true;
    if (doubt) {
      if (line.includes('$')) return true;
      continue;
    }
    const found = scanInline(line);
    if (found === 'dollar') return true;
    if (found === 'open') doubt = true;
  }
  return false;
}
