// Heading ids in one pass over the tokens. markdown-it-anchor gives the same
// ids, but looks its heading up again in the whole token list after each one,
// which makes a long document's parse quadratic.

/** The heading text the anchor plugin collects: text and inline code, joined. */
function headingText(inline) {
  let text = '';
  for (const child of inline.children) {
    if (child.type === 'text' || child.type === 'code_inline') text += child.content;
  }
  return text;
}

/** Numbers a slug already handed out in this document, as the anchor plugin does. */
function unique(slug, taken) {
  let id = slug;
  for (let n = 1; Object.hasOwn(taken, id); n += 1) id = `${slug}-${n}`;
  taken[id] = true;
  return id;
}

/**
 * Gives every heading (h1 to h6) an id from the render environment's slugger.
 * @param {import('markdown-it').default} md
 */
export function headingIds(md) {
  md.core.ruler.push('heading_ids', (state) => {
    // A document's blocks may be parsed a few at a time: the ids handed out are the document's.
    const taken = state.env.headingIdsTaken;
    const { tokens } = state;
    for (let i = 0; i < tokens.length; i += 1) {
      const token = tokens[i];
      if (token.type !== 'heading_open') continue;
      const given = token.attrGet('id');
      token.attrSet('id', unique(given ?? state.env.slugger.slug(headingText(tokens[i + 1])), taken));
    }
  });
}
