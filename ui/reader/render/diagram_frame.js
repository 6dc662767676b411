// The frame the reader's diagrams are drawn in: a page of the program's own,
// off screen but laid out. Mermaid's scratch drawing and its style sheet go
// into that page's document; in the reader's, each had the engine restyle the
// whole page, every drawing already in it, once per diagram.
// What comes back is markup as text, for the caller to sanitise.

/** The frame's page, served from the bundle next to the reader's. */
const FRAME_PAGE = '/diagram_frame.html';
const FRAME_CLASS = 'diagram-frame';

/** The root attributes that set the body's text (style, variant, font size, colours). */
function rootAttributes(rootElement) {
  return Object.fromEntries(rootElement.getAttributeNames().map((name) => [name, rootElement.getAttribute(name)]));
}

/** Asks the frame for drawings over a message port; shaped like the part of mermaid the reader uses. */
export class FrameDrawer {
  #port;
  #doc;
  #frame;
  #pending = new Map();
  #requests = 0;

  /**
   * @param {MessagePort} port the frame's end is served by `serveDiagrams`
   * @param {Document} doc the reader's document
   * @param {HTMLIFrameElement | null} frame sized to the reader's body on each pass
   */
  constructor(port, doc, frame = null) {
    this.#port = port;
    this.#doc = doc;
    this.#frame = frame;
    port.onmessage = ({ data }) => this.#settle(data);
  }

  #settle({ request, svg, error }) {
    const pending = this.#pending.get(request);
    if (!pending) return;
    this.#pending.delete(request);
    if (typeof svg === 'string') pending.resolve({ svg });
    else pending.reject(new Error(String(error)));
  }

  /** Settings for the drawings that follow; the frame's text is set as the reader's is now. */
  initialize(config) {
    // Some diagrams (gantt) take the width of the body they are drawn in.
    if (this.#frame) this.#frame.style.width = `${this.#doc.body.clientWidth}px`;
    this.#port.postMessage({ type: 'configure', config, root: rootAttributes(this.#doc.documentElement) });
  }

  /** @returns {Promise<{svg: string}>} rejects with the frame's error text */
  render(id, source) {
    this.#requests += 1;
    const request = this.#requests;
    return new Promise((resolve, reject) => {
      this.#pending.set(request, { resolve, reject });
      this.#port.postMessage({ type: 'draw', request, id, source });
    });
  }
}

async function openFrame(doc) {
  const frame = doc.createElement('iframe');
  frame.className = FRAME_CLASS;
  frame.tabIndex = -1;
  frame.setAttribute('aria-hidden', 'true');
  frame.src = FRAME_PAGE;
  // The page's module has run by its load event, so its listener is there.
  const loaded = new Promise((resolve) => frame.addEventListener('load', resolve, { once: true }));
  doc.body.append(frame);
  await loaded;
  const { port1, port2 } = new MessageChannel();
  // "/": only a document of the reader's own origin may take the port.
  frame.contentWindow.postMessage('diagrams', '/', [port2]);
  return new FrameDrawer(port1, doc, frame);
}

let opening = null;

/**
 * The page's diagram frame, opened on the first call: mermaid is loaded with
 * it, so only for a document that has a diagram.
 * @param {Document} doc
 * @returns {Promise<FrameDrawer>}
 */
export function diagramFrame(doc) {
  opening ??= openFrame(doc);
  return opening;
}
