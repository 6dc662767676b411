// Table columns whose cells are all short (options, names, values) keep each
// entry on one line (class "nowrap"), so the columns of prose take the
// wrapping and a table too wide for the page scrolls inside its block.

/** Columns whose every cell has at most this many characters of text do not wrap. */
const SHORT_CELL = 30;

const CELL_OPENERS = new Set(['th_open', 'td_open']);

function textLength(inline) {
  return (inline.children ?? []).reduce(
    (length, token) => length + (token.type === 'softbreak' ? 1 : token.content.length),
    0,
  );
}

/** @returns {number} the index of the table's closing token */
function markShortColumns(tokens, start) {
  const cells = []; // [column, opening token, text length]
  let column = 0;
  let i = start;
  for (; i < tokens.length && tokens[i].type !== 'table_close'; i += 1) {
    const token = tokens[i];
    if (token.type === 'tr_open') column = 0;
    else if (CELL_OPENERS.has(token.type)) {
      cells.push([column, token, textLength(tokens[i + 1])]);
      column += 1;
    }
  }
  const longest = [];
  for (const [at, , length] of cells) longest[at] = Math.max(longest[at] ?? 0, length);
  for (const [at, token] of cells) if (longest[at] <= SHORT_CELL) token.attrJoin('class', 'nowrap');
  return i;
}

export function tableColumns(md) {
  md.core.ruler.push('table-columns', (state) => {
    const { tokens } = state;
    for (let i = 0; i < tokens.length; i += 1) {
      if (tokens[i].type === 'table_open') i = markShortColumns(tokens, i);
    }
  });
}
