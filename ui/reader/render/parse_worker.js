// The parse worker: renders whole documents to HTML slices off the page's
// thread. One document at a time; the page replaces the worker to abandon one.
// Messages in:
//   {id, start, definitions}  a long document's start and the definition lines
//                             of its rest: its first screen (or word that it
//                             has none), before the page hands over the rest
//   {id, part}                a part of a long document, handed over in parts
//   {id, text, options}       the whole document, or its last part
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
/** Per document handed over in parts, those come so far. */
const partsSoFar = new Map();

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

/**
 * The first screen of a long document from its start; the page hands over
 * the rest once it has that, or is told there is none (the whole parse shows
 * the first screen then). A failure here is the whole render's to report, once.
 */
async function renderStart({ id, start, definitions }) {
  const slice = await renderFirstScreen(start, definitions).catch(() => null);
  self.postMessage(slice ? { id, slice, marks: newMarks() } : { id, noFirstScreen: true, marks: newMarks() });
  return slice?.html ?? null;
}

const readying = new IdleReadying(async () => {
  for await (const slice of renderSlices(readySample(), { preview: false })) void slice;
  // Its marks (the chunks loaded) would tell the page of code no document needed.
  marksReported = performance.getEntriesByType('mark').length;
});

/** The document a message completes: its text, after the parts that came before it. */
function wholeText({ id, text }) {
  const parts = partsSoFar.get(id);
  partsSoFar.delete(id);
  return parts ? parts.join('') + text : text;
}

self.addEventListener('message', async ({ data }) => {
  if (data.part !== undefined) {
    if (!partsSoFar.has(data.id)) partsSoFar.set(data.id, []);
    partsSoFar.get(data.id).push(data.part);
    return;
  }
  // A render awaits chunks, so further messages come while one is handled.
  readying.begin(data.like === undefined);
  if (data.start !== undefined) {
    firstScreens.set(data.id, renderStart(data).finally(() => readying.end()));
    return;
  }
  try {
    const shown = await firstScreens.get(data.id);
    firstScreens.delete(data.id);
    const options = shown ? { ...data.options, shown } : data.options;
    const text = data.like === undefined ? wholeText(data) : warmSample(data.like);
    for await (const slice of renderSlices(text, options)) self.postMessage({ id: data.id, slice, marks: newMarks() });
    self.postMessage({ id: data.id, done: true, marks: newMarks() });
  } catch (failure) {
    report(data.id, failure);
  }
  readying.end();
});
