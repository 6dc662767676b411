// Diagrams are drawn by the host, in a page of the program's own that it
// keeps off screen in a web process of its own: a drawing takes mermaid tens
// of milliseconds, which on this page's thread would hold up scrolling and
// keys. What comes back is markup as text, for the caller to sanitise.
import { hostBridge } from '../../shared/host_bridge.js';

/** The root attributes that set the body's text (style, variant, font size, colours). */
function rootAttributes(rootElement) {
  return Object.fromEntries(rootElement.getAttributeNames().map((name) => [name, rootElement.getAttribute(name)]));
}

/** Asks the host for drawings; shaped like the part of mermaid the reader uses. */
export class DiagramDrawer {
  #host;
  #doc;
  #settings = null;

  /**
   * @param {{invoke(command: string, args: object): Promise<unknown>}} host the page's bridge
   * @param {Document} doc the reader's document
   */
  constructor(host, doc) {
    this.#host = host;
    this.#doc = doc;
  }

  /** Settings for the drawings that follow, with the reader's text as it is set now. */
  initialize(config) {
    this.#settings = {
      config,
      root: rootAttributes(this.#doc.documentElement),
      width: this.#doc.body.clientWidth,
    };
  }

  /** Has the host start drawing before the first request comes: it takes a web process's launch. */
  prepare() {
    this.#host.invoke('prepare_diagrams', {}).catch(() => {});
  }

  /** @returns {Promise<{svg: string}>} rejects with the drawing's error text */
  async render(id, source) {
    try {
      const { svg } = await this.#host.invoke('draw_diagram', { id, source, ...this.#settings });
      return { svg };
    } catch (error) {
      throw error instanceof Error ? error : new Error(String(error));
    }
  }
}

let drawer = null;

/**
 * The page's drawer, made on the first call: the host starts its diagram page
 * (and mermaid with it) only for a document that has a diagram.
 * @param {Document} doc
 */
export function diagramDrawer(doc) {
  drawer ??= new DiagramDrawer(hostBridge(doc.defaultView), doc);
  return drawer;
}
