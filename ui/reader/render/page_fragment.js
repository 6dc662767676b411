// Rendered HTML made safe for the page: the page's thread's only way in for document markup.
import { rewriteImageSources, showAltOfBrokenImages } from './images.js';
import { sanitizeDocument } from './sanitize.js';

/**
 * Sanitised, then image sources resolved; a broken image shows its text.
 * @param {string} html
 * @param {(source: string) => string} resolveImage image source to URL
 * @param {Window} [win] whose DOM the fragment is built with
 * @returns {DocumentFragment}
 */
export function toFragment(html, resolveImage, win = window) {
  const fragment = sanitizeDocument(html, win);
  rewriteImageSources(fragment, resolveImage);
  showAltOfBrokenImages(fragment);
  return fragment;
}
