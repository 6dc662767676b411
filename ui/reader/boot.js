// Reader page entry. It runs as soon as it has loaded, before the page's
// stylesheets and the rest of its code: it starts the parse worker and has
// the first document read and its rendering begun, and its faces fetched, so
// that work overlaps the page's own loading; then it runs the start-up once
// the page is styled.
import { Shell } from '../shared/shell.js';
import { loadTextFaces } from './fonts.js';
import { WorkerSliceSource } from './render/slice_source.js';

/** Resolves once the page has loaded its stylesheets, which the reader measures with. */
function styled(window) {
  if (window.document.readyState === 'complete') return Promise.resolve();
  return new Promise((resolve) => window.addEventListener('load', resolve, { once: true }));
}

performance.mark('varnu:boot');
const shell = new Shell();
const slices = new WorkerSliceSource();
const path = shell.initialFile();
// Warming first and then rendering beats rendering the document cold. A
// document that cannot be read is reported by its load.
slices.warm();
const pageStyled = styled(window);
if (path) {
  shell.readOpeningEarly(path, (start) => slices.renderStart(start)).then(({ text, opening }) => {
    slices.renderEarly(text, {}, opening);
    // The faces of the page's own style: before the settings are applied,
    // but the code, formula and sans faces the text needs are among them
    // whatever the settings; its load asks for the settings' own.
    pageStyled.then(() => loadTextFaces(document.documentElement, text));
  }, () => {});
}
Promise.all([import('./main.js'), pageStyled]).then(([{ start }]) => start(shell, slices));
