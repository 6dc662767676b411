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

/** Its alt text in place of `img`; an image without one is decorative and goes. */
function replaceByAlt(img) {
  const alt = img.getAttribute('alt') ?? '';
  if (alt === '') {
    img.remove();
    return;
  }
  const text = img.ownerDocument.createElement('span');
  text.className = 'broken-image';
  text.textContent = alt;
  const title = img.getAttribute('title');
  if (title) text.title = title;
  img.replaceWith(text);
}

/**
 * An image that cannot be loaded (a badge while offline, a wrong path) shows
 * its alt text instead, so a row of badges still reads.
 * @param {DocumentFragment | Element} fragment
 */
export function showAltOfBrokenImages(fragment) {
  for (const img of fragment.querySelectorAll('img')) {
    if (img.getAttribute('src')) img.addEventListener('error', () => replaceByAlt(img), { once: true });
    else replaceByAlt(img);
  }
}
