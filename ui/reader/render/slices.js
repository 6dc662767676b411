// A whole document parsed once and handed out as HTML in slices that end at
// top-level blocks, so the page can take it in small steps. Runs in the parse
// worker (and in page tests); it touches no DOM.
import GithubSlugger from 'github-slugger';
import { leadingPiece } from './chunks.js';
import { definitionLines } from './definitions.js';
import { createRenderEnv, preparedEngineFor } from './engine.js';
import { frontMatterHtml, readFrontMatter } from './front_matter.js';
import { StagedParse } from './staged_parse.js';
import { markupWeight } from './text_weight.js';

/** A body longer than this shows a first screen of about this much text before the whole parse. */
export const FIRST_SCREEN = 4096;
/**
 * The first screen ends with the block that brings its HTML to this much: a
 * screen of formulas or of other dense markup holds far less text than one
 * of prose, and all that markup is sanitised and laid out before anything shows.
 */
export const FIRST_SCREEN_HTML = 65_536;
/**
 * It ends, too, with the block that brings its weight (`markupWeight`) to
 * this much: more than the tallest window shows (2,000 px at the 3.2 a pixel
 * the page counts a screen by). Code, lists and tables fill a screen with far
 * less text than prose; the worker renders, and the page parses and
 * sanitises, all of the first screen before it shows.
 */
export const FIRST_SCREEN_WEIGHT = 6400;
// A slice ends after a block chosen by that block's own HTML (once the slice
// holds the least HTML below), so an edit moves only the ends of the slices
// around it: the slices before and after come out byte for byte as before,
// and a reload can keep what they are on the page. About one cut per
// CUT_SPACING characters of block HTML after the least, at most the most.
/** The least HTML per slice: each is a few milliseconds of the page's work. */
const SLICE_LEAST = 2048;
const CUT_SPACING = 4096;
const SLICE_MOST = 12288;

/**
 * @typedef {object} Slice
 * @property {'preview' | 'slice'} kind a preview is the first screen, parsed
 *   from the leading text alone; the slices that follow hold the whole document
 * @property {string} html unsanitised
 * @property {boolean} [replacesPreview] this slice begins the document again,
 *   in place of a preview that came out different
 * @property {string | null} [frontmatter] on the first slice only: the front
 *   matter's text as written (its table is in the HTML)
 */

/** FNV-1a of `text`, spread over 32 bits. */
function hashOf(text) {
  let hash = 0x811c9dc5;
  for (let i = 0; i < text.length; i += 1) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
  return hash >>> 0;
}

/** Whether a slice of `size` characters of HTML ends after a block whose HTML is `block`. */
function endsSlice(size, block) {
  if (size >= SLICE_MOST) return true;
  // A block is a cut with a chance that grows with its length.
  return size >= SLICE_LEAST && hashOf(block) % CUT_SPACING < block.length;
}

function lineCount(text) {
  let count = 0;
  for (let at = text.indexOf('\n'); at !== -1; at = text.indexOf('\n', at + 1)) count += 1;
  return count;
}

/** A leading piece longer than this (one long block: code, a table, a list) gives way to its first lines. */
const LEAD_MOST = 4 * FIRST_SCREEN;

/**
 * The text of a long body's first screen; null for a body short enough to
 * show at once, or for one whose first line runs on for screens. It ends
 * between blocks, or, when the first blocks are long, after a line of one:
 * its preview shows that block's first lines (a fence cut there runs to the
 * end of the text) and the whole parse's first slice replaces it.
 */
function firstScreenOf(body) {
  if (body.length <= 2 * FIRST_SCREEN) return null;
  const lead = leadingPiece(body, FIRST_SCREEN);
  if (lead.length <= LEAD_MOST) return lead.length === body.length ? null : lead;
  // A line that runs on for screens (one huge paragraph) is no first screen.
  const lineEnd = body.indexOf('\n', FIRST_SCREEN);
  return lineEnd === -1 || lineEnd >= LEAD_MOST ? null : body.slice(0, lineEnd + 1);
}

/**
 * The HTML of the first screen's blocks: those before `line`, up to the one
 * that reaches FIRST_SCREEN_HTML or FIRST_SCREEN_WEIGHT.
 */
function firstScreenHtml(parse, line) {
  let html = '';
  let weight = 0;
  for (let count = parse.blocksBefore(line); count > 0 && html.length < FIRST_SCREEN_HTML && weight < FIRST_SCREEN_WEIGHT; count -= 1) {
    const block = parse.nextBlock();
    html += block;
    weight += markupWeight(block);
  }
  return html;
}

/**
 * The first screen: the leading text parsed with the definitions found further
 * on, and only its own blocks rendered (not the footnote list). Its engine is
 * readied for that text alone, so the math and languages of the rest load
 * after the first screen is out.
 */
async function renderPreview(body, lead, head, furtherDefinitions = '') {
  const text = `${lead}\n\n${definitionLines(body, lead.length)}\n\n${furtherDefinitions}`;
  const parse = new StagedParse(await preparedEngineFor(text), text, createRenderEnv(new GithubSlugger()));
  return head + firstScreenHtml(parse, lineCount(lead));
}

/**
 * A text's front matter (its value, and as the HTML that comes first: a
 * table of its entries), its body after it, and the text of its first screen.
 */
async function readDocument(text) {
  const frontMatter = await readFrontMatter(text);
  const body = frontMatter ? text.slice(frontMatter.end) : text;
  return {
    frontmatter: frontMatter?.value ?? null,
    body,
    head: frontMatter ? frontMatterHtml(frontMatter.entries) : '',
    lead: firstScreenOf(body),
  };
}

/**
 * The first screen of a long document from its start alone, before the whole
 * text is at hand: what `renderSlices` would yield as its preview.
 * @param {string} start the document's start, ending at a line's end
 * @param {string} furtherDefinitions the definition lines of the rest (`definitionLines`)
 * @returns {Promise<Slice | null>} null when the start holds no first screen
 */
export async function renderFirstScreen(start, furtherDefinitions) {
  const { frontmatter, body, head, lead } = await readDocument(start);
  if (lead === null) return null;
  const html = await renderPreview(body, lead, head, furtherDefinitions);
  return { kind: 'preview', html, frontmatter };
}

/**
 * @param {string} text a whole document
 * @param {{preview?: boolean, shown?: string}} [options] `preview: false` when
 *   the document shows at once (a reload), so a long text gets no first
 *   screen of its own; `shown`: the HTML of the first screen already rendered
 *   from its start (`renderFirstScreen`), which the slices follow on from
 * @returns {AsyncGenerator<Slice>} a preview for a long text, then slices
 *   whose HTML, joined, is the document's
 */
export async function* renderSlices(text, { preview: wantsPreview = true, shown } = {}) {
  const { frontmatter: firstFrontmatter, body, head, lead } = await readDocument(text);
  let frontmatter = firstFrontmatter;
  /** A slice; the first carries the front matter. */
  const sliceOf = (html, extra) => {
    const slice = frontmatter === undefined ? { kind: 'slice', html, ...extra } : { kind: 'slice', html, frontmatter, ...extra };
    frontmatter = undefined;
    return slice;
  };
  let preview = null;
  if (shown !== undefined) {
    preview = shown;
    frontmatter = undefined;
  } else if (wantsPreview && lead !== null) {
    preview = await renderPreview(body, lead, head);
    yield { kind: 'preview', html: preview, frontmatter };
    frontmatter = undefined;
  }
  // The whole body's blocks are parsed before the first slice; their inline
  // content, most of the parse, only as each slice is rendered.
  const parse = new StagedParse(await preparedEngineFor(body), body, createRenderEnv(new GithubSlugger()));
  // The first screen's blocks are a slice of their own, with or without a
  // preview, so a reload's slices line up with the load's.
  if (lead !== null) {
    const html = head + firstScreenHtml(parse, lineCount(lead));
    if (preview === null) yield sliceOf(html);
    else if (html !== preview) yield sliceOf(html, { replacesPreview: true });
  }
  let html = lead !== null ? '' : head;
  // A first screen shown from the start of a text that, whole, has none is replaced by its first slice.
  let replacing = lead === null && preview !== null;
  for (let blockHtml = parse.nextBlock(); blockHtml !== null; blockHtml = parse.nextBlock()) {
    // A footnote's definition is none: the list at the end holds it.
    if (blockHtml === '') continue;
    html += blockHtml;
    if (endsSlice(html.length, blockHtml)) {
      yield replacing ? sliceOf(html, { replacesPreview: true }) : sliceOf(html);
      replacing = false;
      html = '';
    }
  }
  if (html !== '') yield replacing ? sliceOf(html, { replacesPreview: true }) : sliceOf(html);
  else if (frontmatter !== undefined) yield sliceOf(html);
}
