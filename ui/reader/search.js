/** Text under these elements is never searched: diagrams and inline graphics, the hidden MathML copy of formulas, scripts and style sheets. */
export const searchSkip = 'svg, .katex-mathml, script, style';

/** Pause between the last edit of the search field and the run. */
export const searchDelayMs = 120;

/**
 * A regular expression that matches `query` literally, code point by code point.
 * Smart case: a query that lower-casing changes is matched exactly; any other ignores
 * case through the `iu` flags, which compare by Unicode simple case folding.
 * @param {string} query
 */
function literalPattern(query) {
  const source = query.replace(/[\\^$.*+?()[\]{}|/]/g, '\\$&');
  const caseSensitive = query !== query.toLowerCase();
  return new RegExp(source, caseSensitive ? 'gu' : 'giu');
}

/** Highlights every match of a literal query in the live tree under `root`, with a current match. */
export class SearchEngine {
  /** @param {Element} root */
  constructor(root) {
    this.root = root;
    /** @type {HTMLElement[]} */
    this.marks = [];
    this.current = -1;
  }

  get index() {
    return this.current;
  }

  get count() {
    return this.marks.length;
  }

  get currentMark() {
    return this.marks[this.current] ?? null;
  }

  /**
   * Highlights all matches of `query` and makes match `start` (clamped) current.
   * @returns {number} the number of matches
   */
  run(query, start = 0) {
    this.clear();
    if (query === '') return 0;
    const pattern = literalPattern(query);
    // Collected before any is replaced, so the walk never sees the highlights it inserts.
    for (const nodes of this.texts()) this.highlight(nodes, pattern);
    if (this.marks.length > 0) this.select(Math.max(0, Math.min(start, this.marks.length - 1)));
    return this.marks.length;
  }

  /**
   * The searchable text under the root, in document order, as runs of text
   * nodes: one node, or several that only a <wbr> separates (a long run of
   * text given break opportunities), which read as one text.
   * @returns {Text[][]}
   */
  texts() {
    const doc = this.root.ownerDocument;
    const view = doc.defaultView;
    const walker = doc.createTreeWalker(this.root, view.NodeFilter.SHOW_ELEMENT | view.NodeFilter.SHOW_TEXT, {
      acceptNode: (node) => {
        if (node.nodeType === view.Node.TEXT_NODE) return view.NodeFilter.FILTER_ACCEPT;
        return node.matches(searchSkip) ? view.NodeFilter.FILTER_REJECT : view.NodeFilter.FILTER_SKIP;
      },
    });
    const texts = [];
    while (walker.nextNode()) {
      const node = /** @type {Text} */ (walker.currentNode);
      const before = node.previousSibling;
      const last = texts.at(-1);
      if (before?.nodeName === 'WBR' && before.previousSibling === last?.at(-1)) last.push(node);
      else texts.push([node]);
    }
    return texts;
  }

  /**
   * Replaces `nodes` (a run of text nodes, a <wbr> between each two) by their
   * text split around highlights of each match, the <wbr>s kept in place (in
   * the highlight of a match that spans one); nodes without matches are left alone.
   * @param {Text[]} nodes
   */
  highlight(nodes, pattern) {
    const text = nodes.map((node) => node.data).join('');
    const matches = [...text.matchAll(pattern)];
    if (matches.length === 0) return;
    const doc = nodes[0].ownerDocument;
    const breaks = [];
    let offset = 0;
    for (const node of nodes.slice(1)) {
      offset += node.previousSibling.previousSibling.data.length;
      breaks.push({ offset, element: node.previousSibling });
    }
    let at = 0;
    let next = 0;
    // The text from `at` to `to`, with the breaks within it (and at `to` itself if `withEnd`).
    const place = (to, add, withEnd) => {
      for (; next < breaks.length && (breaks[next].offset < to || (withEnd && breaks[next].offset === to)); next += 1) {
        const { offset: where, element } = breaks[next];
        if (where > at) add(doc.createTextNode(text.slice(at, where)));
        add(element);
        at = where;
      }
      if (to > at) add(doc.createTextNode(text.slice(at, to)));
      at = to;
    };
    const pieces = [];
    const addPiece = (piece) => pieces.push(piece);
    for (const match of matches) {
      place(match.index, addPiece, true);
      const mark = doc.createElement('mark');
      mark.className = 'search-hit';
      place(match.index + match[0].length, (piece) => mark.append(piece), false);
      pieces.push(mark);
      this.marks.push(mark);
    }
    place(text.length, addPiece, true);
    nodes[0].replaceWith(...pieces);
    for (const node of nodes.slice(1)) node.remove();
  }

  /** @returns {HTMLElement | null} */
  next() {
    if (this.marks.length === 0) return null;
    return this.select((this.current + 1) % this.marks.length);
  }

  /** @returns {HTMLElement | null} */
  prev() {
    if (this.marks.length === 0) return null;
    return this.select((this.current - 1 + this.marks.length) % this.marks.length);
  }

  /** Removes all highlights and merges the text back, leaving no split text nodes. */
  clear() {
    const parents = new Set();
    for (const mark of this.marks) {
      const parent = mark.parentNode;
      if (!parent) continue;
      parents.add(parent);
      mark.replaceWith(...mark.childNodes);
    }
    for (const parent of parents) parent.normalize();
    this.marks = [];
    this.current = -1;
  }

  /** Makes mark `i` current and returns it. */
  select(i) {
    this.currentMark?.classList.remove('current');
    this.current = i;
    const mark = this.marks[i];
    mark.classList.add('current');
    return mark;
  }
}

/** The search field at the top right: runs the engine as the user types and shows the match counter. */
export class SearchBar {
  /**
   * @param {Element} parent the overlay parent the bar is appended to
   * @param {SearchEngine} search
   * @param {(mark: HTMLElement) => void} onJump called whenever the bar moves to a match
   */
  constructor(parent, search, onJump) {
    this.search = search;
    this.onJump = onJump;
    this.timer = null;

    const doc = parent.ownerDocument;
    this.el = doc.createElement('div');
    this.el.className = 'search-bar';
    this.input = doc.createElement('input');
    this.input.type = 'search';
    this.input.placeholder = 'Search';
    this.input.spellcheck = false;
    this.input.disabled = true;
    this.count = doc.createElement('span');
    this.count.className = 'search-count';
    this.el.append(this.input, this.count);
    parent.append(this.el);

    this.input.addEventListener('input', () => {
      this.cancelPending();
      this.timer = setTimeout(() => this.run(), searchDelayMs);
    });
    this.input.addEventListener('keydown', (event) => this.onKey(event));
  }

  get isOpen() {
    return this.el.classList.contains('open');
  }

  get hasHits() {
    return this.search.count > 0;
  }

  /** The current match's position, −1 without matches. */
  get index() {
    return this.search.index;
  }

  /** What the counter says: "3/17", "No matches", or nothing without a query. */
  get counter() {
    if (this.input.value === '') return '';
    if (!this.hasHits) return 'No matches';
    return `${this.search.index + 1}/${this.search.count}`;
  }

  /** @param {KeyboardEvent} event */
  onKey(event) {
    // Keys typed in the field are the field's own, never the page's commands.
    event.stopPropagation();
    if (event.key === 'Enter') {
      event.preventDefault();
      if (this.timer !== null) this.run();
      this.hide();
    } else if (event.key === 'Escape') {
      event.preventDefault();
      this.close();
    }
  }

  open() {
    this.el.classList.add('open');
    this.input.disabled = false;
    this.input.focus();
    this.input.select();
  }

  /** Hides the bar; the query, the highlights and the current match stay. */
  hide() {
    this.el.classList.remove('open');
    this.input.blur();
    this.input.disabled = true;
    this.cancelPending();
  }

  close() {
    this.hide();
    this.search.clear();
    this.input.value = '';
    this.updateCount();
  }

  next() {
    this.step(this.search.next());
  }

  prev() {
    this.step(this.search.prev());
  }

  /** @param {HTMLElement | null} mark */
  step(mark) {
    if (mark) this.onJump(mark);
    this.updateCount();
  }

  /** Searches the new content again at the same match number (clamped), without moving the view. */
  rerun() {
    this.search.run(this.input.value, this.search.index);
    this.updateCount();
  }

  cancelPending() {
    clearTimeout(this.timer);
    this.timer = null;
  }

  run() {
    this.cancelPending();
    this.search.run(this.input.value, 0);
    this.step(this.search.currentMark);
  }

  updateCount() {
    this.count.textContent = this.counter;
  }
}
