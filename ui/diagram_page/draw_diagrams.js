// Drawing one diagram as the reader asked for it. A request:
//   {id, source, config, root, width}
//   config: mermaid's settings; root: the reader's root attributes; width: the
//   width of the reader's body, in CSS pixels
// The answer is {svg} or {error}, the error's message as text.

/** Sets the root as the reader's is set, so that the body's text is laid out as the reader's. */
function takeRootAttributes(rootElement, attributes) {
  for (const name of rootElement.getAttributeNames()) {
    if (!Object.hasOwn(attributes, name)) rootElement.removeAttribute(name);
  }
  for (const [name, value] of Object.entries(attributes)) rootElement.setAttribute(name, value);
}

function errorText(error) {
  return error instanceof Error ? error.message : String(error);
}

/**
 * @param {{initialize(config: object): void, render(id: string, source: string): Promise<{svg: string}>}} mermaid
 * @param {Document} doc the document mermaid draws in
 * @returns {(request: object) => Promise<{svg: string} | {error: string}>}
 */
export function diagramDrawer(mermaid, doc) {
  let applied = null;
  const apply = ({ config, root, width }) => {
    const settings = JSON.stringify([config, root, width]);
    if (settings === applied) return;
    takeRootAttributes(doc.documentElement, root);
    // Some diagrams (gantt) take the width of the body they are drawn in.
    doc.body.style.width = `${width}px`;
    mermaid.initialize(config);
    applied = settings;
  };
  return async (request) => {
    try {
      apply(request);
      // Text measured before its face has loaded would be measured in a fallback face;
      // a face that cannot load is the fallback in the reader as well.
      await doc.fonts.load(`16px ${request.config.fontFamily}`, request.source).catch(() => {});
      const { svg } = await mermaid.render(request.id, request.source);
      return { svg };
    } catch (error) {
      return { error: errorText(error) };
    }
  };
}
