// A whole document parsed in two stages, so that its first blocks can be
// rendered long before a long text's parse is through. The block stage runs
// over the whole text at once: it finds every reference definition and
// footnote, so those hold across the document. The inline stage, and every
// rule after it, runs on one top-level block at a time, in order, as the
// blocks are asked for; it is most of a parse's time. Joined, the blocks'
// HTML is the engine's render of the whole text.

/** The core rule that parses the blocks' inline content: the first of the second stage. */
const INLINE_RULE = 'inline';
/** The footnote plugin's rule that moves the notes to a list at the document's end. */
const FOOTNOTE_TAIL_RULE = 'footnote_tail';

/**
 * The index of each top-level block's first token, then the token count.
 * @returns {number[]}
 */
function blockStarts(tokens) {
  const starts = [];
  let depth = 0;
  tokens.forEach((token, i) => {
    if (depth === 0) starts.push(i);
    depth += token.nesting;
  });
  starts.push(tokens.length);
  return starts;
}

/**
 * `tokens` without those the tail rule takes out (the footnote definitions),
 * which go onto `definitions` in order: the rule finds the same in them alone.
 */
function takeDefinitions(tokens, definitions) {
  let inside = false;
  return tokens.filter((token) => {
    if (token.type === 'footnote_reference_open') inside = true;
    const taken = inside || token.type === 'footnote_reference_close';
    if (taken) definitions.push(token);
    if (token.type === 'footnote_reference_close') inside = false;
    return !taken;
  });
}

export class StagedParse {
  /**
   * Runs the block stage over the whole text.
   * @param {import('markdown-it').default} md
   * @param {string} text
   * @param {import('./engine.js').RenderEnv} env
   */
  constructor(md, text, env) {
    this.md = md;
    this.env = env;
    const rules = md.core.ruler.__rules__.filter((rule) => rule.enabled);
    const inlineAt = rules.findIndex((rule) => rule.name === INLINE_RULE);
    const tailAt = rules.findIndex((rule) => rule.name === FOOTNOTE_TAIL_RULE);
    /** Footnote definitions met so far, for the list at the end. */
    this.definitions = [];
    // For a block, the tail only sets its definitions aside; the list goes through the rules from the tail on.
    const setDefinitionsAside = (state) => {
      state.tokens = takeDefinitions(state.tokens, this.definitions);
    };
    this.blockRules = rules.slice(inlineAt).map((rule) => (rule.name === FOOTNOTE_TAIL_RULE ? setDefinitionsAside : rule.fn));
    this.listRules = tailAt < 0 ? [] : rules.slice(tailAt).map((rule) => rule.fn);
    const state = new md.core.State(text, md, env);
    for (const rule of rules.slice(0, inlineAt)) rule.fn(state);
    this.state = state;
    this.starts = blockStarts(state.tokens);
    this.next = 0;
  }

  /** The number of top-level blocks (without the footnote list, which comes after them). */
  get blockCount() {
    return this.starts.length - 1;
  }

  /** The number of blocks from the first that start before `line`. */
  blocksBefore(line) {
    const { tokens } = this.state;
    let count = 0;
    while (count < this.blockCount && (tokens[this.starts[count]].map?.[0] ?? Infinity) < line) count += 1;
    return count;
  }

  /**
   * The HTML of the next top-level block; after the last, that of the
   * footnote list ('' for none), then null. A footnote definition's block is ''.
   * @returns {string | null}
   */
  nextBlock() {
    const index = this.next;
    if (index > this.blockCount) return null;
    this.next += 1;
    const state = new this.md.core.State(this.state.src, this.md, this.env);
    const isList = index === this.blockCount;
    state.tokens = isList ? this.definitions : this.state.tokens.slice(this.starts[index], this.starts[index + 1]);
    for (const rule of isList ? this.listRules : this.blockRules) rule(state);
    return state.tokens.length === 0 ? '' : this.md.renderer.render(state.tokens, this.md.options, this.env);
  }
}
