// Table columns whose cells are all short (options, names, values) keep each
// entry on one line (class "nowrap"), so the columns of prose take the
// wrapping and a table too wide for the page scrolls inside its block.

/** Columns whose every cell has at most this many characters of text do not wrap. */
const SHORT_CELL = 30;
export const NOWRAP_CLASS = 'nowrap';

const CELL_OPENERS = new Set(['th_open', 'td_open']);

function textLength(inline) {
  return (inline.children ?? []).reduce(
    (length, token) => length + (token.type === 'softbreak' ? 1 : token.content.length),
    0,
  );
}

/**
 * @typedef {object} TableCell
 * @property {number} column
 * @property {number} row 0 for the head row
 * @property {import('markdown-it/lib/token.mjs').default} opener the cell's opening token
 * @property {number} length characters of text in the cell
 */

/**
 * The cells of the table that opens at `tokens[start]`.
 * @returns {{cells: TableCell[], end: number}} `end` is the index of its closing token
 */
export function tableCells(tokens, start) {
  const cells = [];
  let column = 0;
  let row = -1;
  let i = start;
  for (; i < tokens.length && tokens[i].type !== 'table_close'; i += 1) {
    const token = tokens[i];
    if (token.type === 'tr_open') {
      column = 0;
      row += 1;
    } else if (CELL_OPENERS.has(token.type)) {
      cells.push({ column, row, opener: token, length: textLength(tokens[i + 1]) });
      column += 1;
    }
  }
  return { cells, end: i };
}

/** @returns {number} the index of the table's closing token */
function markShortColumns(tokens, start) {
  const { cells, end } = tableCells(tokens, start);
  const longest = [];
  for (const { column, length } of cells) longest[column] = Math.max(longest[column] ?? 0, length);
  for (const { column, opener } of cells) if (longest[column] <= SHORT_CELL) opener.attrJoin('class', NOWRAP_CLASS);
  return end;
}

export function tableColumns(md) {
  md.core.ruler.push('table-columns', (state) => {
    const { tokens } = state;
    for (let i = 0; i < tokens.length; i += 1) {
      if (tokens[i].type === 'table_open') i = markShortColumns(tokens, i);
    }
  });
}
