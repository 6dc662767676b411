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

// A little of everything a document renders to: markup, highlighted code, a formula.
const WARM_SAMPLE = '<h2 id="warm">Warm</h2><p>Text with <em>emphasis</em>, <strong>strong</strong>, <code>code</code> '
  + 'and <a href="#warm">a link</a>.</p><ul><li>item</li></ul><table><thead><tr><th style="text-align:right">a</th>'
  + '</tr></thead><tbody><tr><td>b</td></tr></tbody></table><pre><code class="language-js">'
  + '<span class="hljs-keyword">let</span> x;</code></pre><blockquote><p>quote</p></blockquote><p><span class="katex">'
  + '<span class="katex-mathml"><math xmlns="http://www.w3.org/1998/Math/MathML"><semantics><mi>x</mi>'
  + '<annotation encoding="application/x-tex">x</annotation></semantics></math></span><span class="katex-html" '
  + 'aria-hidden="true"><span class="base"><span class="mord mathnormal">x</span></span></span></span></p>';

// Per window, a sanitiser per configuration, each configured once: one given
// its configuration with each call reads it anew, which costs about as much as
// sanitising a small slice.
const purifiers = new WeakMap();
const warmed = new WeakSet();

function purifierFor(win, config) {
  let byConfig = purifiers.get(win);
  if (!byConfig) {
    byConfig = new Map();
    purifiers.set(win, byConfig);
  }
  let purifier = byConfig.get(config);
  if (!purifier) {
    purifier = createDOMPurify(win);
    purifier.setConfig(config);
    byConfig.set(config, purifier);
  }
  return purifier;
}

/**
 * `dirty` made safe: markup, or a node (an element or a fragment of nodes that
 * stood under an HTML element, parsed as `parseInert` parses) sanitised as the
 * same markup would be. The result is a fragment of nodes that no script has
 * touched: those of the sanitiser's walk each carry a script wrapper, which in
 * the page lives as long as its node, and a large document then makes every
 * garbage collection longer (pauses of hundreds of milliseconds).
 * @param {string | Node} dirty
 * @returns {DocumentFragment}
 */
export function sanitizeDocument(dirty, win = window) {
  return win.document.importNode(purifierFor(win, DOCUMENT_CONFIG).sanitize(dirty), true);
}

/** Runs the document sanitiser once on a sample: its first run in a page costs several times a later one. */
export function warmSanitizer(win = window) {
  if (warmed.has(win)) return;
  warmed.add(win);
  purifierFor(win, DOCUMENT_CONFIG).sanitize(WARM_SAMPLE);
}

// As the sanitiser keeps them (it parses without a body marker).
const LEADING_WHITESPACE = /^[\r\n\t ]+/;

/**
 * `html` parsed as the sanitiser parses it, inert: nothing in it runs or loads.
 * @returns {HTMLElement} the body that holds it
 */
function parseInert(html, win = window) {
  return withLeadingWhitespace(new win.DOMParser().parseFromString(html, 'text/html').body, html);
}

/** `body` with the white space `html` starts with, which the parser drops before the body starts. */
function withLeadingWhitespace(body, html) {
  const leading = LEADING_WHITESPACE.exec(html)?.[0];
  if (leading) body.insertBefore(body.ownerDocument.createTextNode(leading), body.firstChild);
  return body;
}

/** Markup per piece of a parse in steps: a few milliseconds of the parser's time. */
const PARSE_PIECE = 65_536;
const piecewiseParsers = new WeakMap();

/** Whether the window's parser builds the same tree from markup written in pieces (not every DOM's does). */
function parsesInPieces(win) {
  let parses = piecewiseParsers.get(win);
  if (parses === undefined) {
    const doc = win.document.implementation.createHTMLDocument('');
    doc.open();
    doc.write('<p>a</');
    doc.write('p><p>b');
    doc.close();
    parses = doc.body.innerHTML === '<p>a</p><p>b</p>';
    piecewiseParsers.set(win, parses);
  }
  return parses;
}

/**
 * `parseInert` in steps, for markup too long to parse within a task: the
 * parser takes it a piece at a time, as it takes a page from the network, and
 * builds the same tree. Yields after each piece.
 * @returns {Generator<void, HTMLElement>} returns the body that holds it
 */
export function* parseInertInSteps(html, win = window) {
  if (html.length <= PARSE_PIECE || !parsesInPieces(win)) return parseInert(html, win);
  const doc = win.document.implementation.createHTMLDocument('');
  doc.open();
  for (let at = 0; at < html.length; at += PARSE_PIECE) {
    doc.write(html.slice(at, at + PARSE_PIECE));
    yield;
  }
  doc.close();
  return withLeadingWhitespace(doc.body, html);
}

/** @returns {string} markup */
export function sanitizeDiagram(svg, win = window) {
  return purifierFor(win, DIAGRAM_CONFIG).sanitize(svg);
}
