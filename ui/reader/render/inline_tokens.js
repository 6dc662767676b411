// Tokens that the renderer's own rules put into a block's inline content.

/** An inline token of raw HTML, which the renderer writes out as it is. */
export function htmlToken(state, content) {
  const token = new state.Token('html_inline', '', 0);
  token.content = content;
  return token;
}
