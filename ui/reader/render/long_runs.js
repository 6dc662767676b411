// A run of text with no space in it for thousands of characters (a hostile
// or binary file, a pasted blob) costs the engine dearly twice over:
//   - shaping: a text holding such a run is shaped with kerning and ligatures
//     as a whole each time one of its lines is drawn, so a 100k-character run
//     takes a second to show. Such a text is wrapped in a span ("long-run")
//     that the page shapes without them;
//   - line breaking: with no break opportunity in it, the run is broken only
//     where it overflows, which the engine finds by measuring it again and
//     again (seconds for "*a" repeated, a run across 25,000 inline boxes). The
//     run gets a <wbr> every few characters, counted across the inline markup
//     it runs through, so the lines break there instead.
// The text itself is untouched, and no run of a real sentence is that long.

/** Characters without white space that make a run long. */
export const LONG_RUN = 1024;
/**
 * Characters of a long run between two of its break opportunities. Few enough
 * that a piece of the widest letters fits a line of the narrowest window: a
 * piece that does not is broken where it overflows, and the line after holds
 * only its rest. Fewer pieces would cost the engine less, but barely.
 */
export const BREAK_EVERY = 16;

const HAS_LONG_RUN = new RegExp(`\\S{${LONG_RUN}}`, 'u');
/**
 * Where the engine breaks a line without help, which ends a run: white space,
 * and the letters of scripts written without spaces (a long Chinese or Thai
 * paragraph breaks between its letters or words, and a break of ours could
 * land where their rules forbid one, before a full stop say).
 */
const BREAKS_ANYWAY = '\\s\\p{Script=Han}\\p{Script=Hiragana}\\p{Script=Katakana}\\p{Script=Thai}\\p{Script=Lao}\\p{Script=Khmer}\\p{Script=Myanmar}';
const RUN_END = new RegExp(`[${BREAKS_ANYWAY}]`, 'u');
const LONG_STRETCHES = new RegExp(`[^${BREAKS_ANYWAY}]{${LONG_RUN},}`, 'gu');
/** Tokens whose characters are shown: a run counts them and goes on across any other token. */
const SHOWN = new Set(['text', 'code_inline']);
/** Tokens that end a run as white space does. */
const LINE_BREAKS = new Set(['softbreak', 'hardbreak']);

/** Whether a token is text holding a long run; most text is too short to hold one at all. */
const holdsLongRun = (token) => token.type === 'text' && token.content.length >= LONG_RUN && HAS_LONG_RUN.test(token.content);

function htmlToken(state, content) {
  const token = new state.Token('html_inline', '', 0);
  token.content = content;
  return token;
}

function wrapLongTexts(state, block) {
  if (!block.children.some(holdsLongRun)) return;
  block.children = block.children.flatMap((token) => (holdsLongRun(token)
    ? [htmlToken(state, '<span class="long-run">'), token, htmlToken(state, '</span>')]
    : [token]));
}

const isLowSurrogate = (unit) => unit >= 0xdc00 && unit <= 0xdfff;

/** Length of the run that `text` starts with. */
function leadingRun(text) {
  const end = text.search(RUN_END);
  return end === -1 ? text.length : end;
}

/** Length of the run that `text` ends with. */
function trailingRun(text) {
  let start = text.length;
  while (start > 0) {
    const width = start > 1 && isLowSurrogate(text.charCodeAt(start - 1)) ? 2 : 1;
    if (RUN_END.test(text.slice(start - width, start))) break;
    start -= width;
  }
  return text.length - start;
}

/**
 * @typedef {{index: number, offset: number}} Place a child token of an inline block, and an offset in its text
 * @typedef {{from: Place, to: Place}} Run a long run: its first character, and the place just after its last
 */

/** @returns {Run[]} the runs of `children` at least LONG_RUN characters long, in order */
function longRunsOf(children) {
  const runs = [];
  let from = null;
  let length = 0;
  const end = (to) => {
    if (length >= LONG_RUN) runs.push({ from, to });
    from = null;
    length = 0;
  };
  children.forEach((token, index) => {
    if (LINE_BREAKS.has(token.type)) end({ index, offset: 0 });
    if (!SHOWN.has(token.type) || token.content === '') return;
    const { content } = token;
    const lead = leadingRun(content);
    if (lead > 0) {
      from ??= { index, offset: 0 };
      length += lead;
    }
    if (lead === content.length) return;
    end({ index, offset: lead });
    const trail = trailingRun(content);
    if (content.length - lead - trail >= LONG_RUN) {
      for (const match of content.slice(lead, content.length - trail).matchAll(LONG_STRETCHES)) {
        const offset = lead + match.index;
        runs.push({ from: { index, offset }, to: { index, offset: offset + match[0].length } });
      }
    }
    if (trail > 0) {
      from = { index, offset: content.length - trail };
      length = trail;
    }
  });
  end({ index: children.length, offset: 0 });
  return runs;
}

const graphemes = new Intl.Segmenter(undefined, { granularity: 'grapheme' });
/** Characters around a cut that decide whether it splits a character (a base and its marks, an emoji sequence). */
const GRAPHEME_CONTEXT = 32;
/** Below this, a character neither joins the one before nor takes the next. */
const FIRST_JOINING = 0x300;

/** The first place at or after `at` in `text` that is no character's inside, or -1 if none is near. */
function cutFrom(text, at) {
  if (at === 0) return 0;
  if (text.charCodeAt(at - 1) < FIRST_JOINING && text.charCodeAt(at) < FIRST_JOINING) return at;
  const start = Math.max(0, at - GRAPHEME_CONTEXT);
  for (const { index } of graphemes.segment(text.slice(start, at + GRAPHEME_CONTEXT))) {
    if (index > GRAPHEME_CONTEXT / 2 + at - start) break;
    if (start + index >= at) return start + index;
  }
  return -1;
}

/**
 * Where `run` gets its breaks: a map from child index to the offsets in its
 * text that a break goes before. A code span is never broken inside: a break
 * goes before it, and the count starts again after it.
 */
function addBreaks(children, run, cuts) {
  let sinceBreak = 0;
  const cut = (index, offset) => {
    if (!cuts.has(index)) cuts.set(index, []);
    cuts.get(index).push(offset);
  };
  for (let index = run.from.index; index <= run.to.index && index < children.length; index += 1) {
    const token = children[index];
    if (!SHOWN.has(token.type)) continue;
    const start = index === run.from.index ? run.from.offset : 0;
    const end = index === run.to.index ? run.to.offset : token.content.length;
    if (end <= start) continue;
    if (token.type === 'code_inline') {
      if (sinceBreak > 0 && sinceBreak + end - start > BREAK_EVERY) {
        cut(index, 0);
        sinceBreak = 0;
      }
      sinceBreak += end - start;
      continue;
    }
    let at = start + Math.max(0, BREAK_EVERY - sinceBreak);
    let last = start - sinceBreak;
    for (; at < end; at += BREAK_EVERY) {
      const offset = cutFrom(token.content, at);
      if (offset === -1 || offset >= end) continue;
      cut(index, offset);
      last = offset;
      at = offset;
    }
    sinceBreak = end - last;
  }
}

/** `token` split before each of `offsets`, a <wbr> between the pieces. */
function withBreaks(state, token, offsets) {
  const pieces = [];
  let last = 0;
  for (const offset of offsets) {
    if (offset > last) {
      const piece = new state.Token('text', '', 0);
      piece.content = token.content.slice(last, offset);
      pieces.push(piece);
    }
    pieces.push(htmlToken(state, '<wbr>'));
    last = offset;
  }
  if (token.type === 'text') token.content = token.content.slice(last);
  pieces.push(token);
  return pieces;
}

function breakLongRuns(state, block) {
  let shown = 0;
  for (const token of block.children) if (SHOWN.has(token.type)) shown += token.content.length;
  if (shown < LONG_RUN) return;
  const runs = longRunsOf(block.children);
  if (runs.length === 0) return;
  const cuts = new Map();
  for (const run of runs) addBreaks(block.children, run, cuts);
  block.children = block.children.flatMap((token, index) => (cuts.has(index) ? withBreaks(state, token, cuts.get(index)) : [token]));
}

export function longRuns(md) {
  md.core.ruler.push('long-runs', (state) => {
    for (const block of state.tokens) {
      if (block.type !== 'inline' || !block.children) continue;
      wrapLongTexts(state, block);
      breakLongRuns(state, block);
    }
  });
}
