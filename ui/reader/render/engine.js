// The two Markdown engines of the page: plain, and with math once a text needs it.
import MarkdownIt from 'markdown-it';
import footnote from 'markdown-it-footnote';
import taskLists from 'markdown-it-task-lists';
import { alerts } from './alerts.js';
import { githubAutolinks } from './autolinks.js';
import { emoji } from './emoji.js';
import { headingIds } from './heading_ids.js';
import { escapeHtml, highlightCode, loadLanguagesFor } from './highlight.js';
import { longRuns } from './long_runs.js';
import { mayHoldMath } from './math_scan.js';
import { tableColumns } from './table_columns.js';
import { tableParts } from './table_parts.js';
import { textParts } from './text_parts.js';

/**
 * @typedef {object} RenderEnv
 * @property {{slug(text: string): string}} slugger the document's heading slugger
 * @property {boolean} hasMermaid set when a diagram fence was rendered
 * @property {Record<string, true>} headingIdsTaken the heading ids handed out so far
 */

/** @returns {RenderEnv} */
export function createRenderEnv(slugger) {
  return { slugger, hasMermaid: false, headingIdsTaken: Object.create(null) };
}

/** Fences whose info string is "mermaid" become diagram blocks, drawn later. */
function mermaidFences(md) {
  const fence = md.renderer.rules.fence;
  md.renderer.rules.fence = (tokens, idx, options, env, self) => {
    const token = tokens[idx];
    if (token.info.trim().toLowerCase() !== 'mermaid') return fence(tokens, idx, options, env, self);
    env.hasMermaid = true;
    return `<pre class="mermaid">${escapeHtml(token.content)}</pre>\n`;
  };
}

export function createEngine() {
  return new MarkdownIt({ html: true, linkify: true, typographer: true, highlight: highlightCode })
    .use(githubAutolinks)
    .use(footnote)
    .use(taskLists, { enabled: false })
    .use(headingIds)
    .use(mermaidFences)
    .use(alerts)
    .use(emoji)
    .use(tableColumns)
    .use(tableParts)
    .use(longRuns)
    .use(textParts);
}

let plainEngine = null;
let mathEngine = null;

/**
 * The engine for a text: a "$" outside code asks for math. The math code is a
 * separate chunk; simultaneous first uses share the one pending build.
 * @returns {Promise<MarkdownIt>}
 */
export function engineFor(text) {
  if (mayHoldMath(text)) {
    mathEngine ??= import('./math.js').then(({ addMath }) => {
      // Tells benchmarks and tests that the math chunk was needed.
      performance.mark('varnu:math-loaded');
      return addMath(createEngine());
    });
    return mathEngine;
  }
  plainEngine ??= createEngine();
  return Promise.resolve(plainEngine);
}

/**
 * The engine for a text once everything the text needs has loaded: the math
 * chunk when it may hold math, and the language of every fence. Any caller
 * that renders a text (page or worker) awaits this first.
 * @param {string} text
 * @returns {Promise<MarkdownIt>}
 */
export async function preparedEngineFor(text) {
  const [engine] = await Promise.all([engineFor(text), loadLanguagesFor(text)]);
  return engine;
}
