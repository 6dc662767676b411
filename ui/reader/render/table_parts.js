// A table of thousands of cells is laid out in one go, and anew each time it
// grows: seconds for the largest. Its body cut into parts of rows, each part
// its own row group laid out as a table of its own, lets the reader lay out
// only the parts near the viewport, each within a frame. The reader gives the
// parts the columns of the table's head, so they line up as one table; for
// that it measures, in each column that does not wrap, the cell with the most
// text (class "widest"). The parts hold only layout: every row and cell stays
// as it was, in order.
import { NOWRAP_CLASS, tableCells } from './table_columns.js';

/** The class of a row group after the first. */
export const TABLE_PART_CLASS = 'table-part';
/** The class of the cell with the most text in a column that does not wrap. */
export const WIDEST_CLASS = 'widest';
/**
 * Cells per part: about what the engine lays out within a frame, with room
 * left in it for a garbage collection (15-20 ms in a long table). A table of
 * 100 columns took tasks of 42-46 ms with 500 cells and 38-41 with 250.
 */
const PART_CELLS = 250;
/** Smaller bodies stay whole: the engine lays them out within a frame or two. */
const LEAST_CELLS = 2000;

/** Rows per part for a table of `columns` columns: an even number, so striped rows keep their stripes. */
export function partRows(columns) {
  return Math.max(2, 2 * Math.floor(PART_CELLS / (2 * columns)));
}

function markWidest(cells) {
  const widest = [];
  for (const cell of cells) {
    if (cell.row > 0 && cell.length > (widest[cell.column]?.length ?? -1)) widest[cell.column] = cell;
  }
  for (const cell of widest) {
    if (cell && cell.opener.attrGet('class')?.split(' ').includes(NOWRAP_CLASS)) {
      cell.opener.attrJoin('class', WIDEST_CLASS);
    }
  }
}

/**
 * Puts the tokens of the table from `start` to `end` into `out`, its body cut
 * after every `rows` rows.
 */
function pushCutBody(out, tokens, start, end, rows, Token) {
  let bodyRows = 0;
  let inBody = false;
  for (let i = start; i <= end; i += 1) {
    const token = tokens[i];
    if (token.type === 'tbody_open') inBody = true;
    else if (token.type === 'tbody_close') inBody = false;
    else if (inBody && token.type === 'tr_open') {
      if (bodyRows > 0 && bodyRows % rows === 0) {
        const close = Object.assign(new Token('tbody_close', 'tbody', -1), { level: token.level - 1, block: true });
        const open = Object.assign(new Token('tbody_open', 'tbody', 1), { level: token.level - 1, block: true });
        open.attrSet('class', TABLE_PART_CLASS);
        out.push(close, open);
      }
      bodyRows += 1;
    }
    out.push(token);
  }
}

function pushAll(target, items, from = 0, to = items.length) {
  for (let i = from; i < to; i += 1) target.push(items[i]);
}

export function tableParts(md) {
  md.core.ruler.push('table-parts', (state) => {
    const { tokens } = state;
    /** The tokens with the large tables cut, once there is one; those from `copied` on are still to come. */
    let out = null;
    let copied = 0;
    for (let i = 0; i < tokens.length; i += 1) {
      if (tokens[i].type !== 'table_open') continue;
      const { cells, end } = tableCells(tokens, i);
      const columns = cells.filter(({ row }) => row === 0).length;
      if (columns > 0 && cells.length - columns > LEAST_CELLS) {
        markWidest(cells);
        out ??= [];
        pushAll(out, tokens, copied, i);
        pushCutBody(out, tokens, i, end, partRows(columns), state.Token);
        copied = end + 1;
      }
      i = end;
    }
    if (!out) return;
    pushAll(out, tokens, copied);
    state.tokens = out;
  });
}
