// Drawing the mermaid blocks of a rendered document in the page's current colours.
import { diagramDrawer } from './diagram_drawer.js';
import { sanitizeDiagram } from './sanitize.js';

export const DIAGRAM_ERROR_PREFIX = 'Diagram could not be drawn: ';

// Shared by every pass, so ids never clash even when passes overlap.
let diagramCounter = 0;

/** The computed value of a custom property on the document element, trimmed. */
export function cssVar(name, doc = document) {
  return doc.defaultView.getComputedStyle(doc.documentElement).getPropertyValue(name).trim();
}

function mermaidConfig(doc) {
  const colour = (name) => cssVar(name, doc);
  return {
    startOnLoad: false,
    securityLevel: 'strict',
    // Without this mermaid leaves its own error drawing in the page's body;
    // the block shows the failure instead.
    suppressErrorRendering: true,
    htmlLabels: false,
    flowchart: { htmlLabels: false },
    theme: 'base',
    fontFamily: doc.defaultView.getComputedStyle(doc.body).fontFamily,
    themeVariables: {
      darkMode: doc.documentElement.dataset.variant === 'dark',
      background: colour('--bg'),
      primaryColor: colour('--code-bg'),
      primaryTextColor: colour('--fg'),
      primaryBorderColor: colour('--border'),
      secondaryColor: colour('--code-bg'),
      tertiaryColor: colour('--bg'),
      lineColor: colour('--muted'),
      textColor: colour('--fg'),
      edgeLabelBackground: colour('--bg'),
      clusterBkg: colour('--code-bg'),
      clusterBorder: colour('--border'),
    },
  };
}

function firstLineOf(error) {
  const text = error instanceof Error ? error.message : String(error);
  return text.split('\n', 1)[0];
}

/** The element in a drawn block that holds its drawing. */
export const DRAWING_CLASS = 'mermaid-drawing';
/** Sizes the drawing to its block, as the page's own style sheet does not reach into it. */
const DRAWING_STYLE = '<style>svg{max-width:100%;height:auto}</style>';

/**
 * `svg` in a shadow root of its own, so that its style sheet (hundreds of
 * rules) applies to it alone. In the page's own scope, each drawing that went
 * in had the engine match the whole page against every drawing's rules again:
 * over 100 ms a drawing on a page of a hundred diagrams.
 */
function drawingOf(doc, svg) {
  const host = doc.createElement('span');
  host.className = DRAWING_CLASS;
  host.attachShadow({ mode: 'open' }).innerHTML = DRAWING_STYLE + svg;
  return host;
}

/** @returns {SVGSVGElement | null} the drawing of a drawn diagram block */
export function drawnSvg(block) {
  return block.querySelector(`:scope > .${DRAWING_CLASS}`)?.shadowRoot?.querySelector('svg') ?? null;
}

const FENCE_WORD = 'mermaid';
/** How much of a text's start is searched for a diagram fence as the text starts rendering. */
export const START_SEARCHED_CHARS = 65_536;

/**
 * Whether `text` has a fence that names mermaid (three or more backticks or
 * tildes, then spaces or tabs, then the word) whose word starts at `from` or
 * later; a text without one has no diagram block. It looks for the word
 * first: a search for a plain string takes a long text a small part of the
 * time a pattern does.
 */
function hasMermaidFence(text, from = 0) {
  for (let at = text.indexOf(FENCE_WORD, from); at !== -1; at = text.indexOf(FENCE_WORD, at + 1)) {
    let end = at;
    while (end > 0 && (text[end - 1] === ' ' || text[end - 1] === '\t')) end -= 1;
    const mark = text[end - 1];
    if ((mark === '`' || mark === '~') && text.startsWith(mark.repeat(3), end - 3)) return true;
  }
  return false;
}

/**
 * Starts the drawing of diagrams while a text that may hold one renders, so
 * that its first diagram waits for no start-up of its own. Only the text's
 * start is searched at once: searching all of a long one would hold its first
 * screen back (6 ms at 10 MB), and a diagram further down is drawn only once
 * the reader comes near it.
 * @param {Document} doc
 * @param {string} text Markdown
 * @returns {() => void} searches the rest of the text, to be called once its first screen is drawn
 */
export function prepareDiagrams(doc, text) {
  const prepare = () => diagramDrawer(doc).prepare();
  const start = text.length > START_SEARCHED_CHARS ? text.slice(0, START_SEARCHED_CHARS) : text;
  if (hasMermaidFence(start)) {
    prepare();
    return () => {};
  }
  if (start === text) return () => {};
  // From the first word the start could not hold whole.
  return () => {
    if (hasMermaidFence(text, START_SEARCHED_CHARS - FENCE_WORD.length + 1)) prepare();
  };
}

/** Blocks drawn (or failed) in the current colours, which a reload that keeps them need not draw again. */
let drawn = new WeakSet();

/** `drawer` draws with mermaid and answers with markup, which is sanitised here like any other. */
async function drawDiagram(drawer, block) {
  // Always from the source, never from an earlier drawing.
  const source = block.dataset.source ?? block.textContent;
  block.dataset.source = source;
  diagramCounter += 1;
  try {
    const { svg } = await drawer.render(`mermaid-${diagramCounter}`, source);
    const doc = block.ownerDocument;
    block.replaceChildren(drawingOf(doc, sanitizeDiagram(svg, doc.defaultView)));
    block.classList.remove('failed');
  } catch (error) {
    block.textContent = source;
    block.classList.add('failed');
    const line = block.ownerDocument.createElement('div');
    line.className = 'mermaid-error';
    line.textContent = DIAGRAM_ERROR_PREFIX + firstLineOf(error);
    block.append(line);
  }
  drawn.add(block);
}

/** Diagrams this near the viewport (in viewport heights) are drawn before the rest. */
const NEAR = '100%';

/** Resolves between two frames: after the next one is painted, before the one after. */
function betweenFrames(win) {
  return new Promise((resolve) => {
    if (typeof win.requestAnimationFrame !== 'function') setTimeout(resolve, 0);
    else win.requestAnimationFrame(() => setTimeout(resolve, 0));
  });
}

/** The blocks in or near the viewport, as the engine reports them; none without an observer. */
function watchNearViewport(blocks, win) {
  const near = new Set();
  if (typeof win.IntersectionObserver !== 'function') return { near, stop() {} };
  const observer = new win.IntersectionObserver(
    (entries) => {
      for (const entry of entries) {
        if (entry.isIntersecting) near.add(entry.target);
        else near.delete(entry.target);
      }
    },
    { rootMargin: `${NEAR} 0px` },
  );
  for (const block of blocks) observer.observe(block);
  return { near, stop: () => observer.disconnect() };
}

/** The pass that draws now; a new pass ends the one before it. */
let currentPass = { cancelled: false };

/**
 * Draws every diagram block under `root`: those near the viewport first, in
 * document order, then the rest, one diagram per task between frames so the
 * page keeps answering. A new call (another document, new colours) ends the
 * running pass and starts again from what is in view. The host starts
 * drawing (and loads mermaid) on the first call that finds a block.
 * @param {ParentNode} root
 * @param {{undrawnOnly?: boolean}} [options] `undrawnOnly`: leave the blocks
 *   drawn in these colours as they are (a reload that kept them)
 * @returns {Promise<void>} when every block is drawn or failed, or the pass was ended
 */
export async function renderDiagrams(root, { undrawnOnly = false } = {}) {
  currentPass.cancelled = true;
  const pass = { cancelled: false };
  currentPass = pass;
  let blocks = [...root.querySelectorAll('pre.mermaid')];
  if (undrawnOnly) blocks = blocks.filter((block) => !drawn.has(block));
  else drawn = new WeakSet();
  if (blocks.length === 0) return;
  const doc = blocks[0].ownerDocument;
  const drawer = diagramDrawer(doc);
  const win = doc.defaultView;
  drawer.initialize(mermaidConfig(doc));
  const watch = watchNearViewport(blocks, win);
  try {
    // The observer reports on the next frame.
    await betweenFrames(win);
    const pending = new Set(blocks);
    while (pending.size > 0 && !pass.cancelled) {
      const block = blocks.find((candidate) => pending.has(candidate) && watch.near.has(candidate))
        ?? pending.values().next().value;
      pending.delete(block);
      await drawDiagram(drawer, block);
      if (pending.size > 0) await betweenFrames(win);
    }
  } finally {
    watch.stop();
  }
}
