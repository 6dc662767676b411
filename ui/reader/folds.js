// Content that a closed <details> folds away. WebKit still gives it boxes
// where it would open, so measuring alone cannot tell that it is hidden.

const FOLDED = 'details:not([open]) > :not(summary)';

/** Inside a closed <details> but not its summary. */
export function isFolded(element) {
  return element.closest(FOLDED) !== null;
}

/** Opens every closed <details> that hides `element`, innermost first. */
export function unfold(element) {
  let fold = element.closest(FOLDED);
  while (fold) {
    const details = /** @type {HTMLDetailsElement} */ (fold.parentElement);
    details.open = true;
    fold = details.closest(FOLDED);
  }
}
