// Everything rendered from a document is untrusted: it reaches the page only
// through these two sanitiser configurations.
import createDOMPurify from 'dompurify';

// Known schemes, or no scheme at all (a relative reference or a fragment).
const ALLOWED_URI_REGEXP =
  /^(?:(?:ftps?|https?|mailto|tel|asset|file):|[^a-z]|[a-z+.-]+(?:[^a-z+.\-:]|$))/i;

const DOCUMENT_CONFIG = {
  USE_PROFILES: { html: true, svg: true, mathMl: true },
  ALLOWED_URI_REGEXP,
  FORBID_TAGS: ['form', 'map', 'area', 'base', 'meta', 'iframe', 'object', 'embed'],
  // Every id and name gets the "user-content-" prefix, so a heading such as
  // "Scripts" keeps its id and still cannot shadow document.scripts.
  SANITIZE_NAMED_PROPS: true,
  RETURN_DOM_FRAGMENT: true,
};

// Mermaid's drawing carries its own style sheet.
const DIAGRAM_CONFIG = {
  USE_PROFILES: { svg: true, svgFilters: true, html: true },
  ADD_TAGS: ['style'],
};

const purifiers = new WeakMap();

function purifierFor(win) {
  let purifier = purifiers.get(win);
  if (!purifier) {
    purifier = createDOMPurify(win);
    purifiers.set(win, purifier);
  }
  return purifier;
}

/** @returns {DocumentFragment} */
export function sanitizeDocument(html, win = window) {
  return purifierFor(win).sanitize(html, DOCUMENT_CONFIG);
}

// As the sanitiser keeps them (it parses without a body marker).
const LEADING_WHITESPACE = /^[\r\n\t ]+/;

/**
 * `html` parsed as the sanitiser parses it, inert: nothing in it runs or loads.
 * @returns {HTMLElement} the body that holds it
 */
export function parseInert(html, win = window) {
  const doc = new win.DOMParser().parseFromString(html, 'text/html');
  const leading = LEADING_WHITESPACE.exec(html)?.[0];
  if (leading) doc.body.insertBefore(doc.createTextNode(leading), doc.body.firstChild);
  return doc.body;
}

/**
 * A copy of `node` (an element or a fragment of nodes that stood under an
 * HTML element) as `sanitizeDocument` makes it of the same nodes in place.
 * @param {Node} node
 * @returns {DocumentFragment}
 */
export function sanitizeNode(node, win = window) {
  return purifierFor(win).sanitize(node, DOCUMENT_CONFIG);
}

/** @returns {string} markup */
export function sanitizeDiagram(svg, win = window) {
  return purifierFor(win).sanitize(svg, DIAGRAM_CONFIG);
}
