// The parse worker: renders whole documents to HTML slices off the page's
// thread. One document at a time; the page replaces the worker to abandon one.
// Messages in:
//   {id, start, definitions}  a long document's start and the definition lines
//                             of its rest: its first screen, while the page
//                             still hands over the whole text
//   {id, text, options}       the whole document
//   {id, like}                a warm-up: a sample that needs what the text
//                             `like` needs (its languages, its math)
// A worker that idles without having had a document gets ready for any
// (see idle_readying.js), so that a later one shows its first screen without
// waiting for KaTeX to load or the engine's code to compile.
import './worker_start.js';
import { IdleReadying } from './idle_readying.js';
import { renderFirstScreen, renderSlices } from './slices.js';
import { readySample, warmSample } from './warm_sample.js';

performance.mark('varnu:worker-ready');
let marksReported = 0;
/** Per document, the HTML of the first screen rendered from its start (null for none). */
const firstScreens = new Map();

/**
 * The performance marks left since the last report (start-up, chunks loaded),
 * each with its wall-clock time, for the page to mirror on its own timeline.
 */
function newMarks() {
  const marks = performance.getEntriesByType('mark').slice(marksReported)
    .map(({ name, startTime }) => ({ name, at: performance.timeOrigin + startTime }));
  marksReported += marks.length;
  return marks;
}

function report(id, failure) {
  const error = failure instanceof Error ? failure.message : String(failure);
  self.postMessage({ id, error, marks: newMarks() });
}

async function renderStart({ id, start, definitions }) {
  const slice = await renderFirstScreen(start, definitions);
  if (slice) self.postMessage({ id, slice, marks: newMarks() });
  return slice?.html ?? null;
}

const readying = new IdleReadying(async () => {
  for await (const slice of renderSlices(readySample(), { preview: false })) void slice;
});

self.addEventListener('message', async ({ data }) => {
  // A render awaits chunks, so further messages come while one is handled.
  readying.begin(data.like === undefined);
  if (data.start !== undefined) {
    // A failure here is the whole render's to report, once.
    firstScreens.set(data.id, renderStart(data).catch(() => null).finally(() => readying.end()));
    return;
  }
  try {
    const shown = await firstScreens.get(data.id);
    firstScreens.delete(data.id);
    const options = shown ? { ...data.options, shown } : data.options;
    const text = data.like === undefined ? data.text : warmSample(data.like);
    for await (const slice of renderSlices(text, options)) self.postMessage({ id: data.id, slice, marks: newMarks() });
    self.postMessage({ id: data.id, done: true, marks: newMarks() });
  } catch (failure) {
    report(data.id, failure);
  }
  readying.end();
});
