// Drawing the mermaid blocks of a rendered document in the page's current colours.
import { sanitizeDiagram } from './sanitize.js';

export const DIAGRAM_ERROR_PREFIX = 'Diagram could not be drawn: ';

let mermaidModule = null;
// Shared by every pass, so ids never clash even when passes overlap.
let diagramCounter = 0;

function loadMermaid() {
  mermaidModule ??= import('mermaid').then((module) => module.default);
  return mermaidModule;
}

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

async function drawDiagram(mermaid, block) {
  // Always from the source, never from an earlier drawing.
  const source = block.dataset.source ?? block.textContent;
  block.dataset.source = source;
  diagramCounter += 1;
  try {
    const { svg } = await mermaid.render(`mermaid-${diagramCounter}`, source);
    block.innerHTML = sanitizeDiagram(svg, block.ownerDocument.defaultView);
    block.classList.remove('failed');
  } catch (error) {
    block.textContent = source;
    block.classList.add('failed');
    const line = block.ownerDocument.createElement('div');
    line.className = 'mermaid-error';
    line.textContent = DIAGRAM_ERROR_PREFIX + firstLineOf(error);
    block.append(line);
  }
}

/**
 * Draws every diagram block under `root`, one after another. Mermaid is
 * loaded on the first call that finds a block.
 * @param {ParentNode} root
 */
export async function renderDiagrams(root) {
  const blocks = [...root.querySelectorAll('pre.mermaid')];
  if (blocks.length === 0) return;
  const mermaid = await loadMermaid();
  const doc = blocks[0].ownerDocument;
  mermaid.initialize(mermaidConfig(doc));
  for (const block of blocks) await drawDiagram(mermaid, block);
}
