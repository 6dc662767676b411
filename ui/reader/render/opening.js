// What a document shows first, rendered before the page has a parse worker
// (the host renders it while the window's web process starts).
import { renderSlices } from './slices.js';

/**
 * The slices a document opens with: a long text's first screen (its preview,
 * which the whole parse's slices follow on from), or all of a short text.
 * @param {string} text a whole document
 * @returns {Promise<import('./slices.js').Slice[]>}
 */
export async function renderOpening(text) {
  const opening = [];
  for await (const slice of renderSlices(text)) {
    opening.push(slice);
    if (slice.kind === 'preview') break;
  }
  return opening;
}
