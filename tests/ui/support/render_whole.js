// A whole Markdown text to HTML or sanitised DOM at once, in the calling
// thread: the slices the parse worker hands out, joined as the page joins them.
import { toFragment } from '../../../ui/reader/render/page_fragment.js';
import { renderSlices } from '../../../ui/reader/render/slices.js';

const DIAGRAM_BLOCK = '<pre class="mermaid">';

/**
 * The whole document's HTML in one string.
 * @param {string} text
 * @returns {Promise<{html: string, hasMermaid: boolean, frontmatter: string | null}>}
 */
export async function renderMarkdown(text) {
  let html = '';
  let frontmatter = null;
  for await (const slice of renderSlices(text)) {
    if (slice.frontmatter !== undefined) frontmatter = slice.frontmatter;
    html = slice.replacesPreview ? slice.html : html + slice.html;
  }
  return { html, hasMermaid: html.includes(DIAGRAM_BLOCK), frontmatter };
}

/**
 * @typedef {object} RenderedDocument
 * @property {DocumentFragment} fragment sanitised
 * @property {boolean} hasMermaid
 * @property {string | null} frontmatter
 */

/**
 * @param {string} text
 * @param {object} options
 * @param {(source: string) => string} options.resolveImage
 * @param {Window} [options.window]
 * @returns {Promise<RenderedDocument>}
 */
export async function renderFragment(text, { resolveImage, window: win = window }) {
  const { html, hasMermaid, frontmatter } = await renderMarkdown(text);
  return { fragment: toFragment(html, resolveImage, win), hasMermaid, frontmatter };
}
