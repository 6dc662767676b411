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

import { htmlToken } from './inline_tokens.js';

/** Characters without white space that make a run long. */
export const LONG_RUN = 1024;
/**
 * Characters of a long run between two of its break opportunities. Few enough
 * that a piece of the widest letters fits a line of the narrowest window at
 * the default size: a piece that does not is broken where it overflows, and
 * the line after holds only its rest. Longer pieces save the engine a little
 * work, not enough to make up for lines left that ragged.
 */
export const BREAK_EVERY = 16;

/** A run as the shaping counts it: characters other than white space. */
const HAS_LONG_RUN = new RegExp(`\\S{${LONG_RUN}}`, 'u');
const SPACE = /\s/u;
/**
 * Where the engine breaks a line without help, which ends a run for the
 * breaks: white space, and the letters of scripts written without spaces (a
 * long Chinese or Thai paragraph breaks between its letters or words, and a
 * break of ours could land where their rules forbid one, before a full stop say).
 */
const RUN_END = /[\s\p{Script=Han}\p{Script=Hiragana}\p{Script=Katakana}\p{Script=Thai}\p{Script=Lao}\p{Script=Khmer}\p{Script=Myanmar}]/u;
/** Tokens whose characters are shown: a run counts them and goes on across any other token. */
const SHOWN = new Set(['text', 'code_inline']);
/** Tokens that end a run as white space does. */
const LINE_BREAKS = new Set(['softbreak', 'hardbreak']);

const isHighSurrogate = (unit) => unit >= 0xd800 && unit <= 0xdbff;
const isLowSurrogate = (unit) => unit >= 0xdc00 && unit <= 0xdfff;

/** The character that the code unit at `i` of `text` belongs to. */
function characterAt(text, i) {
  if (isLowSurrogate(text.charCodeAt(i)) && isHighSurrogate(text.charCodeAt(i - 1))) return text.slice(i - 1, i + 1);
  if (isHighSurrogate(text.charCodeAt(i)) && isLowSurrogate(text.charCodeAt(i + 1))) return text.slice(i, i + 2);
  return text[i];
}

/** Whether the character at `i` of `text` is one that `ends` (which takes white space) matches. */
function endsAt(text, i, ends) {
  const unit = text.charCodeAt(i);
  if (unit < 0x80) return unit === 0x20 || (unit >= 0x09 && unit <= 0x0d);
  return ends.test(characterAt(text, i));
}

/**
 * The stretches of `text` between `from` and `to`, as [start, end] pairs,
 * that hold no character `ends` matches for at least LONG_RUN code units.
 * Only every (LONG_RUN / 2)th character is looked at, and around those that
 * are in a stretch: a stretch that long always covers one of them, and
 * ordinary text costs next to nothing.
 */
function longStretches(text, ends, from = 0, to = text.length) {
  const stretches = [];
  for (let at = from; at < to;) {
    if (endsAt(text, at, ends)) {
      at += LONG_RUN / 2;
      continue;
    }
    let start = at;
    while (start > from && !endsAt(text, start - 1, ends)) start -= 1;
    let end = at + 1;
    while (end < to && !endsAt(text, end, ends)) end += 1;
    if (end - start >= LONG_RUN) stretches.push([start, end]);
    at = end + 1;
  }
  return stretches;
}

/** Whether a token is text holding a long run of characters other than white space. */
const holdsLongRun = (token) => token.type === 'text' && token.content.length >= LONG_RUN
  && longStretches(token.content, SPACE).some(([start, end]) => HAS_LONG_RUN.test(token.content.slice(start, end)));

function wrapLongTexts(state, block) {
  if (!block.children.some(holdsLongRun)) return;
  block.children = block.children.flatMap((token) => (holdsLongRun(token)
    ? [htmlToken(state, '<span class="long-run">'), token, htmlToken(state, '</span>')]
    : [token]));
}

/** Length of the run that `text` starts with. */
function leadingRun(text) {
  const end = text.search(RUN_END);
  return end === -1 ? text.length : end;
}

/** Length of the run that `text` ends with. */
function trailingRun(text) {
  let start = text.length;
  while (start > 0 && !endsAt(text, start - 1, RUN_END)) start -= 1;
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
    for (const [start, stop] of longStretches(content, RUN_END, lead, content.length - trail)) {
      runs.push({ from: { index, offset: start }, to: { index, offset: stop } });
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
/**
 * Characters that never join the one before or after into one: those of the
 * Latin, Greek and Cyrillic scripts and those common to all, but for marks,
 * format characters (the emoji joiner) and the other parts of emoji.
 */
const STANDS_ALONE = /^(?![\p{M}\p{Cf}\p{Regional_Indicator}\p{Emoji_Modifier}])[\p{Script=Latin}\p{Script=Greek}\p{Script=Cyrillic}\p{Script=Common}]$/u;

/** The first place at or after `at` in `text` that is no character's inside, or -1 if none is near. */
function cutFrom(text, at) {
  if (at === 0) return 0;
  const inPair = isLowSurrogate(text.charCodeAt(at)) && isHighSurrogate(text.charCodeAt(at - 1));
  if (!inPair && STANDS_ALONE.test(characterAt(text, at - 1)) && STANDS_ALONE.test(characterAt(text, at))) return at;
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
  // Tens of thousands of children for a hostile text: one array, not one per child.
  const children = [];
  block.children.forEach((token, index) => {
    if (cuts.has(index)) children.push(...withBreaks(state, token, cuts.get(index)));
    else children.push(token);
  });
  block.children = children;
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
