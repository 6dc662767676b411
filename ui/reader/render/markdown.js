// Markdown text to a sanitised DOM fragment.
import GithubSlugger from 'github-slugger';
import { createRenderEnv, preparedEngineFor } from './engine.js';
import { frontMatterHtml, readFrontMatter } from './front_matter.js';
import { rewriteImageSources, showAltOfBrokenImages } from './images.js';
import { sanitizeDocument } from './sanitize.js';

/**
 * Front matter comes first in the HTML, as a table of its entries.
 * @param {string} text
 * @param {object} [options]
 * @param {boolean} [options.continued] a later piece of a document: no front matter
 * @param {GithubSlugger} [options.slugger] the document's heading slugger
 * @returns {Promise<{html: string, hasMermaid: boolean, frontmatter: string | null}>}
 *   `frontmatter` is the front matter's text as written
 */
export async function renderMarkdown(text, { continued = false, slugger = new GithubSlugger() } = {}) {
  const frontMatter = continued ? null : await readFrontMatter(text);
  const body = frontMatter ? text.slice(frontMatter.end) : text;
  const engine = await preparedEngineFor(body);
  const env = createRenderEnv(slugger);
  const html = (frontMatter ? frontMatterHtml(frontMatter.entries) : '') + engine.render(body, env);
  return { html, hasMermaid: env.hasMermaid, frontmatter: frontMatter?.value ?? null };
}

/**
 * @typedef {object} RenderedChunk
 * @property {DocumentFragment} fragment sanitised
 * @property {boolean} hasMermaid
 * @property {string | null} frontmatter
 */

/**
 * @param {string} text
 * @param {object} options
 * @param {(source: string) => string} options.resolveImage image source to URL
 * @param {GithubSlugger} [options.slugger]
 * @param {boolean} [options.continued]
 * @param {Window} [options.window] whose DOM the fragment is built with
 * @returns {Promise<RenderedChunk>}
 */
export async function renderFragment(text, { resolveImage, slugger, continued, window: win = window }) {
  const { html, hasMermaid, frontmatter } = await renderMarkdown(text, { continued, slugger });
  const fragment = sanitizeDocument(html, win);
  rewriteImageSources(fragment, resolveImage);
  showAltOfBrokenImages(fragment);
  return { fragment, hasMermaid, frontmatter };
}
