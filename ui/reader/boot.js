// Reader page entry. It runs as soon as it has loaded, before the page's
// stylesheets and the rest of its code: it starts the parse worker and has
// the first document read and its rendering begun, so that work overlaps the
// page's own loading; then it runs the start-up once the page is styled.
import { Shell } from '../shared/shell.js';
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
if (path) shell.readOpeningEarly(path).then(({ text, opening }) => slices.renderEarly(text, {}, opening), () => {});
Promise.all([import('./main.js'), styled(window)]).then(([{ start }]) => start(shell, slices));
