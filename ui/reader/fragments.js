// Fragment identifiers: which element of the document a "#name" link means.
//
// The sanitiser prefixes every id and name that comes from a document, so no
// element of it can shadow a property of the page's document or window.
// Authors write their links without the prefix (as they do for GitHub), and
// some write it out; both reach the element.

const ID_PREFIX = 'user-content-';

/** @returns {string} the fragment that names `element`: its id without the prefix, '' when it has none */
export function fragmentOf(element) {
  const id = element.id;
  return id.startsWith(ID_PREFIX) ? id.slice(ID_PREFIX.length) : id;
}

/**
 * The element inside `root` that the fragment `name` names: an element with
 * that id (the document's own, prefixed, before one written with the prefix
 * or set by the page), else an `a` element with that name.
 * @param {ParentNode} root
 * @param {string | null | undefined} name as written after the "#", decoded
 * @returns {Element | null}
 */
export function findFragment(root, name) {
  if (!name) return null;
  const names = name.startsWith(ID_PREFIX) ? [name] : [ID_PREFIX + name, name];
  for (const id of names) {
    const element = root.querySelector(`#${CSS.escape(id)}`);
    if (element) return element;
  }
  const anchors = [...root.querySelectorAll('a[name]')];
  for (const id of names) {
    const element = anchors.find((a) => a.getAttribute('name') === id);
    if (element) return element;
  }
  return null;
}
