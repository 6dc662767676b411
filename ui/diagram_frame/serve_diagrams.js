// The frame's side of drawing diagrams: requests come in on a message port,
// mermaid draws them in this document, and the markup or the error text goes
// back. Messages:
//   in  {type: 'configure', config, root}  mermaid's settings and the reader's root
//                                          attributes, for the drawings that follow
//   in  {type: 'draw', request, id, source}
//   out {request, svg} or {request, error}  error: the message's text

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
 * @param {MessagePort} port
 * @param {{initialize(config: object): void, render(id: string, source: string): Promise<{svg: string}>}} mermaid
 * @param {Document} doc the document mermaid draws in
 */
export function serveDiagrams(port, mermaid, doc) {
  let fontFamily = '';
  const draw = async ({ request, id, source }) => {
    try {
      // Text measured before its face has loaded would be measured in a fallback face;
      // a face that cannot load is the fallback in the reader as well.
      await doc.fonts.load(`16px ${fontFamily}`, source).catch(() => {});
      const { svg } = await mermaid.render(id, source);
      port.postMessage({ request, svg });
    } catch (error) {
      port.postMessage({ request, error: errorText(error) });
    }
  };
  port.onmessage = ({ data }) => {
    if (data.type === 'configure') {
      takeRootAttributes(doc.documentElement, data.root);
      fontFamily = data.config.fontFamily;
      mermaid.initialize(data.config);
    } else if (data.type === 'draw') {
      draw(data);
    }
  };
}
