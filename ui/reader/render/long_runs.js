// A run of text with no space in it for thousands of characters (a hostile
// or binary file, a pasted blob) is shaped with kerning and ligatures as a
// whole each time one of its lines is drawn: a 100k-character run then takes
// a second to show. Such runs are wrapped in a span ("long-run") that the
// page shapes without them; no text of a real sentence is touched.

/** Characters without white space that make a run long. */
export const LONG_RUN = 1024;
const HAS_LONG_RUN = new RegExp(`\\S{${LONG_RUN}}`, 'u');

/** Whether a token is text holding a long run; most text is too short to hold one at all. */
const holdsLongRun = (token) => token.type === 'text' && token.content.length >= LONG_RUN && HAS_LONG_RUN.test(token.content);

function spanTag(state, content) {
  const token = new state.Token('html_inline', '', 0);
  token.content = content;
  return token;
}

export function longRuns(md) {
  md.core.ruler.push('long-runs', (state) => {
    for (const block of state.tokens) {
      if (block.type !== 'inline' || !block.children?.some(holdsLongRun)) continue;
      block.children = block.children.flatMap((token) => (holdsLongRun(token)
        ? [spanTag(state, '<span class="long-run">'), token, spanTag(state, '</span>')]
        : [token]));
    }
  });
}
