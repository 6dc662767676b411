// The parse worker: renders whole documents to HTML slices off the page's
// thread. One document at a time; the page replaces the worker to abandon one.
import { renderSlices } from './slices.js';

let marksReported = 0;

/** The performance marks left since the last report (chunks loaded), for the page to mirror. */
function newMarks() {
  const marks = performance.getEntriesByType('mark').slice(marksReported).map((mark) => mark.name);
  marksReported += marks.length;
  return marks;
}

self.addEventListener('message', async ({ data }) => {
  try {
    for await (const slice of renderSlices(data.text, data.options)) self.postMessage({ id: data.id, slice, marks: newMarks() });
    self.postMessage({ id: data.id, done: true, marks: newMarks() });
  } catch (failure) {
    const error = failure instanceof Error ? failure.message : String(failure);
    self.postMessage({ id: data.id, error, marks: newMarks() });
  }
});
