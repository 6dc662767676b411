// Image sources in a document name files relative to it; the page loads them
// through the host's local-file URLs.

const LEFT_AS_IS = /^(?:https?|data|blob|asset):/i;

/**
 * @param {DocumentFragment | Element} fragment
 * @param {(source: string) => string} resolveImage
 */
export function rewriteImageSources(fragment, resolveImage) {
  for (const img of fragment.querySelectorAll('img[src]')) {
    const source = img.getAttribute('src');
    if (source.startsWith('//')) {
      img.setAttribute('src', `https:${source}`);
    } else if (source !== '' && !LEFT_AS_IS.test(source)) {
      // A file has no query or fragment.
      img.setAttribute('src', resolveImage(source.split(/[?#]/, 1)[0]));
    }
  }
}
