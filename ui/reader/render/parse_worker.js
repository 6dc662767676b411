// The parse worker: renders whole documents to HTML slices off the page's
// thread. One document at a time; the page replaces the worker to abandon one.
import { renderSlices } from './slices.js';

self.addEventListener('message', async ({ data }) => {
  try {
    for await (const slice of renderSlices(data.text)) self.postMessage({ id: data.id, slice });
    self.postMessage({ id: data.id, done: true });
  } catch (failure) {
    self.postMessage({ id: data.id, error: failure instanceof Error ? failure.message : String(failure) });
  }
});
