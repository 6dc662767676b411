// A paragraph of tens of thousands of characters or inline elements (a blob,
// a binary file, markup repeated thousands of times) is laid out in one go: a
// second and more for the largest. Cut into parts, each a block of its own,
// it lets the reader lay out only the parts near the viewport. A part starts
// a line of its own, so only paragraphs far longer than any a person writes
// are cut. Their text and markup stay as they were: the inline elements open
// across a cut are closed before it and opened again after it. As with the
// parts of a long code block, what comes before the first part stays as it is,
// and each part's content sits in one inner span, which the reader can leave
// unstyled while the part is far.

import { htmlToken } from './inline_tokens.js';

/** The class of a part, a block of inline content inside a paragraph. */
export const TEXT_PART_CLASS = 'text-part';
const PART_START = `<span class="${TEXT_PART_CLASS}"><span>`;
const PART_END = '</span></span>';
/**
 * Characters of text per part, and inline tokens: about what the engine lays
 * out within a frame. Dense markup is the costly case: a frame that laid out
 * parts of 1,024 tokens of emphasis ("*a" repeated) took 50–100 ms, of 256
 * tokens 47–66 ms, and of 128 under 50.
 */
const PART_TEXT = 4096;
const PART_TOKENS = 128;
/** Paragraphs with less of either stay whole: a part's start breaks a line. */
const LEAST_TEXT = 32_768;
const LEAST_TOKENS = 8192;

const VOID_ELEMENTS = new Set(['area', 'br', 'col', 'embed', 'hr', 'img', 'input', 'source', 'track', 'wbr']);
const OPENING_TAG = /^<([A-Za-z][A-Za-z0-9-]*)[^>]*?(\/?)>$/s;
const CLOSING_TAG = /^<\/([A-Za-z][A-Za-z0-9-]*)\s*>$/;

function shownLength(token) {
  return token.type === 'text' || token.type === 'code_inline' ? token.content.length : 0;
}

/**
 * What a token opens or closes, for the elements open across a cut: a
 * Markdown element (emphasis, a link…) or a tag of raw HTML.
 * @returns {{opens: boolean, tag: string} | null}
 */
function elementOf(token) {
  if (token.nesting !== 0) return { opens: token.nesting === 1, tag: token.tag };
  if (token.type !== 'html_inline') return null;
  const opening = OPENING_TAG.exec(token.content);
  if (opening) {
    const tag = opening[1].toLowerCase();
    return opening[2] === '/' || VOID_ELEMENTS.has(tag) ? null : { opens: true, tag };
  }
  const closing = CLOSING_TAG.exec(token.content);
  return closing ? { opens: false, tag: closing[1].toLowerCase() } : null;
}

/** The token that closes the element `opener` opened, whose tag is `tag`. */
function closerOf({ opener, tag }, state) {
  if (opener.type === 'html_inline') return htmlToken(state, `</${tag}>`);
  return Object.assign(new state.Token(opener.type.replace(/_open$/, '_close'), tag, -1), { markup: opener.markup });
}

/** `opener` again, for after a cut. */
function reopened({ opener }, state) {
  if (opener.type === 'html_inline') return htmlToken(state, opener.content);
  return Object.assign(new state.Token(opener.type, opener.tag, 1), {
    attrs: opener.attrs?.map(([name, value]) => [name, value]) ?? null,
    markup: opener.markup,
    info: opener.info,
    meta: opener.meta,
  });
}

/** Whether the inline content is large enough to cut. */
function isLarge(children) {
  if (children.length > LEAST_TOKENS) return true;
  let text = 0;
  for (const token of children) text += shownLength(token);
  return text > LEAST_TEXT;
}

/** The inline tokens of a paragraph with its content after the first part's worth in parts. */
function cutInline(children, state) {
  const out = [];
  /** The elements open where the scan is, outermost first: their opening tokens and tags. */
  const open = [];
  let text = 0;
  let tokens = 0;
  let inPart = false;
  const closeOpen = () => {
    for (let i = open.length - 1; i >= 0; i -= 1) out.push(closerOf(open[i], state));
  };
  for (const token of children) {
    if (text >= PART_TEXT || tokens >= PART_TOKENS) {
      closeOpen();
      if (inPart) out.push(htmlToken(state, PART_END));
      out.push(htmlToken(state, PART_START));
      for (const element of open) out.push(reopened(element, state));
      inPart = true;
      text = 0;
      tokens = 0;
    }
    out.push(token);
    text += shownLength(token);
    tokens += 1;
    const element = elementOf(token);
    if (element?.opens) {
      open.push({ opener: token, tag: element.tag });
    } else if (element) {
      // A closing tag closes the latest element of its name, and those opened inside it; a stray one, none.
      const at = open.findLastIndex(({ tag }) => tag === element.tag);
      if (at !== -1) open.length = at;
    }
  }
  if (inPart) {
    closeOpen();
    out.push(htmlToken(state, PART_END));
  }
  return out;
}

export function textParts(md) {
  md.core.ruler.push('text-parts', (state) => {
    const { tokens } = state;
    for (let i = 1; i < tokens.length; i += 1) {
      const block = tokens[i];
      if (block.type !== 'inline' || tokens[i - 1].type !== 'paragraph_open' || !isLarge(block.children ?? [])) continue;
      block.children = cutInline(block.children, state);
    }
  });
}
