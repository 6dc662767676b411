// The parts of a large table's body are each laid out as a table of their own
// (see render/table_parts.js). Given the columns of the table's head, before
// they are laid out, they line up as one table. A column that does not wrap
// is as wide as its widest entry, wherever that sits: the renderer marks it,
// and a copy of it is measured beside the head. Those marks come with the
// parts that hold them, so a table's columns are measured anew as more of
// them arrive, and the parts fitted before are fitted again.
import { TABLE_PART_CLASS, WIDEST_CLASS } from './render/table_parts.js';

/** @returns {HTMLTableRowElement | null} the row whose cells set the table's columns */
function headRow(table) {
  return table.tHead?.rows[0] ?? table.rows[0] ?? null;
}

/** The width each widest entry takes on its own, by column. */
function widestEntries(table, widest) {
  const cells = [...widest].sort((one, other) => one.cellIndex - other.cellIndex);
  if (cells.length === 0) return [];
  const probe = table.ownerDocument.createElement('tbody');
  probe.className = TABLE_PART_CLASS;
  probe.style.cssText = 'position: absolute; visibility: hidden; table-layout: auto; width: auto';
  const row = probe.insertRow();
  for (const cell of cells) {
    while (row.cells.length < cell.cellIndex) row.insertCell();
    // One a column (a document's own markup may mark more).
    if (row.cells.length > cell.cellIndex) continue;
    const copy = cell.cloneNode(true);
    copy.style.width = '';
    row.append(copy);
  }
  table.append(probe);
  const widths = [];
  for (const { cellIndex } of cells) widths[cellIndex] = row.cells[cellIndex].getBoundingClientRect().width;
  probe.remove();
  return widths;
}

/** A table whose row groups are laid out each on its own, on the same columns. */
const FIXED_COLUMNS_CLASS = 'fixed-columns';

/** The row groups laid out with the head: the head itself, and the body before the parts. */
function headGroups(table) {
  return [table.tHead, table.tBodies[0]].filter(Boolean);
}

/** Gives a row group the table's columns: its first row's cells take them, and it takes their sum. */
function fitGroup(group, widths) {
  const width = `${widths.reduce((sum, each) => sum + each, 0)}px`;
  if (group.style.width !== width) group.style.width = width;
  [...(group.rows[0]?.cells ?? [])].forEach((cell, column) => {
    const cellWidth = `${widths[column]}px`;
    if (widths[column] === undefined || cell.style.width === cellWidth) return;
    cell.style.boxSizing = 'border-box';
    cell.style.width = cellWidth;
  });
}

/** Gives the head's row groups back to the engine's own layout of them. */
function unfitHead(table) {
  table.classList.remove(FIXED_COLUMNS_CLASS);
  for (const group of headGroups(table)) {
    group.style.width = '';
    for (const cell of group.rows[0]?.cells ?? []) cell.style.width = '';
  }
}

/**
 * @typedef {object} TableColumns
 * @property {number[] | null} widths in pixels; null until measured
 * @property {number} widest the widest entries measured
 * @property {number} width the table's own width when they were measured
 * @property {Set<Element>} fitted the parts given these widths
 */

export class PartColumns {
  /** @type {WeakMap<HTMLTableElement, TableColumns>} */
  #tables = new WeakMap();

  /**
   * @param {(parts: Element[]) => void} onStale told of the parts to fit
   *   anew once their table's width changed (the window was resized)
   */
  constructor(onStale) {
    this.onStale = onStale;
    this.resizes = typeof ResizeObserver === 'function' ? new ResizeObserver((entries) => this.#resized(entries)) : null;
  }

  #columnsOf(table) {
    let columns = this.#tables.get(table);
    if (!columns) {
      columns = { widths: null, widest: 0, width: -1, fitted: new Set() };
      this.#tables.set(table, columns);
      this.resizes?.observe(table);
    }
    return columns;
  }

  /**
   * The head's widths as laid out (the first time, by the engine on its own),
   * widened to the widest entries; from then on, the head's row groups are
   * laid out each on its own too, on those columns.
   */
  #measure(table, columns) {
    const widest = table.getElementsByClassName(WIDEST_CLASS);
    const entries = widestEntries(table, widest);
    columns.widest = widest.length;
    const laidOut = [...(headRow(table)?.cells ?? [])].map((cell) => cell.getBoundingClientRect().width);
    columns.widths = laidOut.map((width, column) => Math.max(width, entries[column] ?? 0));
    table.classList.add(FIXED_COLUMNS_CLASS);
    for (const group of headGroups(table)) fitGroup(group, columns.widths);
    columns.width = table.getBoundingClientRect().width;
  }

  /** Forgets the table's columns. @returns {Element[]} the parts fitted to them, still on the page */
  #forget(columns) {
    columns.widths = null;
    const fitted = [...columns.fitted].filter((part) => part.isConnected);
    columns.fitted.clear();
    return fitted;
  }

  #resized(entries) {
    for (const { target } of entries) {
      const columns = this.#tables.get(target);
      if (!columns?.widths || target.getBoundingClientRect().width === columns.width) continue;
      // The columns that wrap follow the width the table now has: the engine lays the head out again.
      unfitHead(target);
      this.onStale(this.#forget(columns));
    }
  }

  /**
   * Measures the columns of the part's table, unless they are known.
   * @param {HTMLTableSectionElement} part
   * @returns {boolean} whether it measured them
   */
  measure(part) {
    const table = part.closest('table');
    const columns = table && this.#columnsOf(table);
    if (!columns || columns.widths !== null) return false;
    this.#measure(table, columns);
    return true;
  }

  /**
   * Gives a part of a table's body the table's columns, before it is laid out.
   * @param {HTMLTableSectionElement} part
   */
  fit(part) {
    const table = part.closest('table');
    if (!table) return;
    this.measure(part);
    const columns = this.#columnsOf(table);
    fitGroup(part, columns.widths);
    columns.fitted.add(part);
  }

  /**
   * Once more of a table has arrived: when it brought widest entries, the
   * columns are measured again, and the parts fitted before need fitting anew.
   * @param {HTMLTableElement} table
   * @returns {Element[]} those parts
   */
  stale(table) {
    const columns = this.#tables.get(table);
    if (!columns?.widths || table.getElementsByClassName(WIDEST_CLASS).length === columns.widest) return [];
    return this.#forget(columns);
  }

  /** Stops following the tables' widths. */
  disconnect() {
    this.resizes?.disconnect();
  }
}
