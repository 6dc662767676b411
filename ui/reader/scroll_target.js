/**
 * @typedef {object} ScrollTarget
 * @property {number} top the scroll offset in CSS pixels; writing sets it (clamped by the engine)
 * @property {number} max the largest useful `top`
 */

/**
 * The one handle through which the view, the scroller and the controller
 * move the page.
 * @param {Element} scrolling the document's scrolling element
 * @returns {ScrollTarget}
 */
export function createScrollTarget(scrolling) {
  return {
    get top() {
      return scrolling.scrollTop;
    },
    set top(value) {
      scrolling.scrollTop = value;
    },
    get max() {
      return Math.max(0, scrolling.scrollHeight - scrolling.clientHeight);
    },
  };
}
