// Rendering inside the real reader (WebKit's JavaScriptCore), timed as the
// reader sees it and set against baselines measured in the same run:
//   - first screen: from the text's arrival in the page to the first content
//     painted, for 100 KB, 1 MB and 10 MB, against a 2 KB document;
//   - no stalls: the longest main-thread task and the longest gap between
//     frames while a document arrives, and how long a key takes to move the view;
//   - settled: the last block in, against markdown-it's bare render() of the
//     same text in the same page, with the engine's own cost for the same final
//     HTML (set as a static page with the reader's styles) beside it;
//   - reload: a 1 MB live reload's swap, against the fresh load's settled time;
//   - diagrams: a 111-diagram page's first screen, its longest task, a key;
//   - unusual inputs: the longest task and the settled time for each.
//   node bench/render_bench.mjs [runs] [--no-unusual] [--unusual TEXT]
//   (default 3 runs, and 4 more for the first screens alone; VARNU_BINARY picks another build;
//   --no-unusual skips the unusual inputs; --unusual TEXT times only the unusual inputs whose name holds TEXT)
// It prints figures and never fails.
import { execFileSync } from 'node:child_process';
import { readFileSync, renameSync, writeFileSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import { parseArgs } from 'node:util';
import MarkdownIt from 'markdown-it';
import { binary, launchWith } from '../tests/e2e/harness/program.js';
import { waitFor } from '../tests/e2e/harness/processes.js';
import { startServices } from '../tests/e2e/harness/services.js';

const SIZES = [['2 KB', 2_000], ['100 KB', 100_000], ['1 MB', 1_000_000], ['10 MB', 10_000_000]];
const RUNS = 3;
/**
 * Further interleaved rounds for the first screens, without the baselines:
 * tens of milliseconds that the shared machine moves by a fifth from one run
 * to the next, where the baselines of one more 10 MB run take a minute.
 */
const FIRST_SCREEN_ROUNDS = 4;
/** A document not in after this long counts as failed (the reader never finished it). */
const DEADLINE_S = 240;
/** How long the diagram page is watched after its last block, while its diagrams are drawn. */
const DIAGRAM_WATCH_MS = 10_000;
const END_ID = 'user-content-bench-end';
const repo = resolve(import.meta.dirname, '..');
const markdownItScript = readFileSync(join(repo, 'node_modules/markdown-it/dist/markdown-it.js'), 'utf8');

// Every block kind the reader meets: headings, paragraphs with inline markup
// and now and then inline math, nested and numbered lists, a table, highlighted
// code and a quotation.
function section(i) {
  const math = i % 4 === 0 ? `, where $a_{${i}} = \\frac{${i}}{2}$,` : '';
  const code = i % 2 === 0
    ? `\`\`\`python\ndef scale_${i}(values):\n    return [v * ${i} for v in values if v > 0]\n\`\`\``
    : `\`\`\`js\nexport function scale${i}(values) {\n  return values.filter((v) => v > 0).map((v) => v * ${i});\n}\n\`\`\``;
  return [
    `## Section ${i}`,
    `A paragraph${math} with *emphasis*, **strong words**, \`inline code\` and [a link](https://example.org/${i}). `
      + 'It goes on for a while so that the text reads like prose, with "quotes" -- and dashes -- in it. '.repeat(3),
    `### Details of ${i}`,
    '- a first item\n- a second item with `code`\n  - a nested item\n- a last item',
    '1. one\n2. two\n3. three',
    `| key | value | note |\n|---|---:|---|\n| a${i} | ${i} | plain |\n| b${i} | ${i * 2} | *emphasis* |`,
    code,
    `> A quotation, number ${i}.`,
    '',
  ].join('\n\n');
}

function generateDocument(size) {
  const parts = ['# Benchmark document\n\n'];
  let length = parts[0].length;
  for (let i = 0; length < size; i += 1) {
    const text = section(i);
    parts.push(text);
    length += text.length;
  }
  parts.push('## Bench end\n\nThe end.\n');
  return parts.join('');
}

const withEnd = (text) => `${text}\n\n## Bench end\n\nThe end.\n`;
const repeat = (count, make) => Array.from({ length: count }, (_, i) => make(i)).join('');

/** Inputs that once froze the window; each ends with the end mark. */
const UNUSUAL = [
  ['a 1,000 × 100 table', () => {
    const row = (i) => `| ${repeat(100, (j) => `c${i}.${j} | `)}\n`;
    return withEnd(`${row('h')}|${'---|'.repeat(100)}\n${repeat(1000, row)}`);
  }],
  ['50,000 × "*a"', () => withEnd('*a'.repeat(50_000))],
  ['50,000 headings', () => withEnd(repeat(50_000, (i) => `# Heading ${i}\n`))],
  ['a 36k-line code block', () => withEnd(`\`\`\`js\n${repeat(36_000, (i) => `const value${i} = compute(${i}, "text");\n`)}\`\`\``)],
  ['2,000 inline formulas', () => withEnd(repeat(2_000, (i) => `Formula $x_{${i}}^2 + \\sqrt{${i}}$ here.\n\n`))],
  ['binary text', () => {
    // A linear congruential generator in 32-bit integers (in doubles its products lose their low
    // bits, and every byte came out as 0); its high byte is the random one.
    let seed = 7;
    const bytes = Array.from({ length: 500_000 }, () => {
      seed = (Math.imul(seed, 1103515245) + 12345) >>> 0;
      return String.fromCharCode(seed >>> 24);
    });
    return withEnd(bytes.join(''));
  }],
  ['\\frac nested 3,000 deep', () => withEnd(`$${'\\frac{1}{'.repeat(3000)}x${'}'.repeat(3000)}$`)],
  ['100k "<"', () => withEnd('<'.repeat(100_000))],
  ['100k "["', () => withEnd('['.repeat(100_000))],
  ['200 small diagrams', () => withEnd(repeat(200, (i) => `\`\`\`mermaid\nflowchart LR\n  A${i} --> B${i}\n\`\`\`\n\n`))],
];

function diagramPage() {
  return withEnd(repeat(111, (i) => `## Diagram ${i}\n\n${'Text between the diagrams. '.repeat(20)}\n\n`
    + `\`\`\`mermaid\nflowchart TD\n  A${i}[Start] --> B${i}{Choice}\n  B${i} -->|yes| C${i}[One]\n  B${i} -->|no| D${i}[Other]\n\`\`\`\n\n`));
}

/**
 * Runs in the page before the text arrives. A text comes inside the bridge's
 * reply, which the bridge parses with JSON.parse, or, when long, fetched from
 * the URL the reply gives and decoded with a TextDecoder; the document is the
 * only large one of either (at least `minLength` characters). Sets
 * window.__bench.done, a promise of the figures once `endId` is in the page.
 */
function instrument(endId, minLength, linger) {
  const bench = { mutations: 0, longestTask: 0, longestFrameGap: 0, keyLatency: null };
  const root = document.getElementById('content');
  const parse = JSON.parse;
  let finish;
  window.__bench = { figures: bench, done: new Promise((resolve) => (finish = resolve)) };
  // A timer set in an animation frame runs once that frame is laid out and painted.
  const afterNextFrame = (record) => requestAnimationFrame(() => setTimeout(() => record(performance.now()), 0));
  const arriving = () => bench.arrived !== undefined && !bench.finished;
  // Zero-delay ticks: a long gap between two is a task that kept the page busy.
  const tick = (previous) => setTimeout(() => {
    const now = performance.now();
    if (arriving()) bench.longestTask = Math.max(bench.longestTask, now - previous);
    if (!bench.finished) tick(now);
  }, 0);
  const frame = (previous) => requestAnimationFrame((now) => {
    if (arriving() && previous !== null) bench.longestFrameGap = Math.max(bench.longestFrameGap, now - previous);
    if (!bench.finished) frame(now);
  });
  window.addEventListener('keydown', (event) => {
    if (bench.keyDown !== undefined) return;
    bench.keyDown = performance.now();
    document.addEventListener('scroll', () => {
      bench.keyLatency ??= performance.now() - bench.keyDown;
    }, { once: true });
  }, true);
  const decode = TextDecoder.prototype.decode;
  const arrive = (text) => {
    JSON.parse = parse;
    TextDecoder.prototype.decode = decode;
    bench.arrived = performance.now();
    window.__benchText = text;
    tick(bench.arrived);
    frame(null);
  };
  JSON.parse = function parseAndNote(text, reviver) {
    const value = parse.call(this, text, reviver);
    // The first read of a window's document answers with its text and the slices it opens with.
    const handed = value.ok?.text ?? value.ok;
    if (typeof text === 'string' && text.length >= minLength && typeof handed === 'string') arrive(handed);
    return value;
  };
  TextDecoder.prototype.decode = function decodeAndNote(...args) {
    const text = decode.apply(this, args);
    if (text.length >= minLength) arrive(text);
    return text;
  };
  let firstDrawn = null;
  const observer = new MutationObserver(() => {
    const now = performance.now();
    bench.mutations += 1;
    if (bench.swapped === undefined && root.querySelector(':scope > .blocks > *, :scope > :not(.blocks)')) {
      bench.swapped = now;
      firstDrawn = new Promise((resolve) => afterNextFrame(resolve));
    }
    if (document.getElementById(endId)) {
      bench.settled = now;
      observer.disconnect();
      afterNextFrame(async (lastDrawn) => {
        bench.firstDrawn = await firstDrawn;
        bench.lastDrawn = lastDrawn;
        // Diagrams are drawn after the last block: the watch goes on for a while.
        setTimeout(() => {
          bench.finished = true;
          finish(bench);
        }, linger);
      });
    }
  });
  observer.observe(root, { childList: true, subtree: true });
}

/** markdown-it's bare render of the document's text, and the engine's cost of its final HTML as a static page. */
function timeBaselines() {
  const md = window.markdownit();
  let start = performance.now();
  md.render(window.__benchText);
  const bare = performance.now() - start;
  const root = document.getElementById('content');
  const blocks = root.querySelectorAll(':scope > .blocks > *');
  const html = blocks.length > 0 ? [...blocks].map((block) => block.outerHTML).join('\n') : root.innerHTML;
  root.replaceChildren();
  document.body.getBoundingClientRect();
  return new Promise((resolve) => requestAnimationFrame(() => setTimeout(() => {
    start = performance.now();
    root.innerHTML = html;
    requestAnimationFrame(() => setTimeout(() => resolve({ bare, staticPage: performance.now() - start }), 0));
  }, 0)));
}

/** One fresh program showing `text`; the read waits on a pipe until the page is watched. */
async function measure(services, text, { baselines = true, key = false, reload = false, linger = 0 } = {}) {
  const program = await launchWith(services, {
    args: (d) => [join(d.docs, 'doc.md')],
    prepare: (d) => execFileSync('mkfifo', [join(d.docs, 'doc.md')]),
  });
  try {
    // Shown by the host's fallback while the read waits, so frames are drawn.
    await waitFor(async () => (await program.xWindows()).some((w) => w.mapped), { what: 'the window' });
    await program.session.command('POST', '/timeouts', { script: 900_000 });
    const minLength = Math.min(50_000, text.length);
    await program.execute(instrument, END_ID, minLength, linger);
    const done = Promise.race([
      program.evaluate(() => window.__bench.done).then(({ ok, error }) => ok ?? Promise.reject(new Error(error))),
      // Unreferenced: a deadline that did not come must not keep the benchmark running after its report.
      new Promise((_, reject) => setTimeout(() => reject(new Error(`not settled within ${DEADLINE_S} s`)), DEADLINE_S * 1000).unref()),
    ]);
    const written = Date.now();
    await writeFile(program.path('doc.md'), text);
    if (key) {
      // A half-page key once the first screen is in, while the rest arrives.
      await waitFor(() => program.execute(() => window.__bench.figures.swapped !== undefined), { what: 'the first screen', timeout: 60_000 });
      await program.pressKeys('d');
    }
    const bench = await done;
    const timeOrigin = await program.execute(() => performance.timeOrigin);
    const result = {
      firstScreen: bench.firstDrawn - bench.arrived,
      // The host reads and renders the opening before the text reaches the page: the user waits for both.
      firstScreenFromWrite: timeOrigin + bench.firstDrawn - written,
      settled: bench.settled - bench.arrived,
      lastDrawn: bench.lastDrawn - bench.arrived,
      longestTask: bench.longestTask,
      longestFrameGap: bench.longestFrameGap,
      keyLatency: bench.keyLatency,
    };
    if (reload) result.reload = await measureReload(program, text);
    if (baselines) {
      await program.session.execute(`${markdownItScript}\nreturn null;`);
      Object.assign(result, (await program.evaluate(timeBaselines)).ok);
    }
    return result;
  } finally {
    // A program busy with a 10 MB page may outlast the harness's wait to end; its figures stand.
    await program.close().catch((error) => console.log(`  (closing: ${error.message})`));
  }
}

/** A live reload of an edited text: from its arrival to the one-step swap, with the longest task meanwhile. */
async function measureReload(program, text) {
  await program.execute(instrument, 'user-content-bench-reloaded', Math.min(50_000, text.length), 0);
  const edited = text.replace('## Bench end', '## Bench reloaded\n\nA new paragraph.\n\n## Bench end');
  // The pipe is replaced by a regular file, as an editor's save would.
  const temporary = program.path('doc.md.new');
  writeFileSync(temporary, edited);
  renameSync(temporary, program.path('doc.md'));
  const { ok } = await program.evaluate(() => window.__bench.done);
  return { settled: ok.settled - ok.arrived, longestTask: ok.longestTask };
}

function timeInNode(text) {
  const md = new MarkdownIt();
  const start = performance.now();
  md.render(text);
  return performance.now() - start;
}

function median(values) {
  const sorted = values.filter((v) => v !== null && v !== undefined).sort((a, b) => a - b);
  if (sorted.length === 0) return null;
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const ms = (value) => (value === null ? '—' : `${value.toFixed(1)} ms`);
const ratio = (value, base, what) => (value === null || !base ? '' : `${(value / base).toFixed(2)}x ${what}`);
const row = (name, value, extra = '') => console.log(`  ${name.padEnd(34)}${ms(value).padStart(12)}  ${extra}`);
const pick = (runs, name) => median(runs.map((run) => run[name]));

function reportSize({ label, text, runs, firstScreens, nodeTimes }, small, smallFromWrite) {
  const bare = pick(runs, 'bare');
  const settled = pick(runs, 'settled');
  const first = pick(firstScreens, 'firstScreen');
  const fromWrite = pick(firstScreens, 'firstScreenFromWrite');
  console.log(`${label}: ${(Buffer.byteLength(text) / 1e6).toFixed(2)} MB`);
  const each = `(${firstScreens.map((run) => run.firstScreen.toFixed(0)).join(' ')})`;
  row('first screen', first, `${label === '2 KB' ? '(baseline)' : ratio(first, small, 'the 2 KB document  [goal ≤ 1.2x, ≤ 100 ms]')}  ${each}`);
  row('first screen from the file\'s write', fromWrite, label === '2 KB' ? '(baseline)' : ratio(fromWrite, smallFromWrite, 'the 2 KB document'));
  row('settled (last block in)', settled, ratio(settled, bare, `markdown-it  [goal: 1 MB ≤ 8x, 10 MB ≤ 10x]`));
  row('last block on screen', pick(runs, 'lastDrawn'), ratio(pick(runs, 'lastDrawn'), bare, 'markdown-it'));
  row('markdown-it render, page', bare);
  row('markdown-it render, Node', median(nodeTimes));
  row('same HTML as a static page', pick(runs, 'staticPage'), ratio(pick(runs, 'staticPage'), bare, 'markdown-it (the engine\'s own cost)'));
  row('longest task while arriving', pick(runs, 'longestTask'), '[goal ≤ 50 ms]');
  row('longest frame gap while arriving', pick(runs, 'longestFrameGap'), '[goal ≤ 100 ms]');
  row('key to scroll while arriving', pick(runs, 'keyLatency'), '[goal ≤ 100 ms]');
}

const { values: options, positionals } = parseArgs({
  options: { 'no-unusual': { type: 'boolean', default: false }, unusual: { type: 'string' } },
  allowPositionals: true,
});
const runs = Number(positionals[0] ?? RUNS);

/**
 * The sizes, interleaved (one run of each, then the next round), then rounds
 * for their first screens alone, and the 1 MB reload. The first screens are
 * the medians of all rounds.
 */
async function timeSizes(services) {
  const sizes = [];
  for (const [label, size] of SIZES) sizes.push({ label, text: generateDocument(size), runs: [], firstScreens: [], nodeTimes: [] });
  for (let i = 0; i < runs + FIRST_SCREEN_ROUNDS; i += 1) {
    const full = i < runs;
    for (const entry of sizes) {
      try {
        const run = await measure(services, entry.text, full
          ? { key: entry.label !== '2 KB', reload: entry.label === '1 MB' }
          : { baselines: false });
        entry.firstScreens.push(run);
        if (!full) continue;
        entry.runs.push(run);
        entry.nodeTimes.push(timeInNode(entry.text));
      } catch (error) {
        console.log(`${entry.label}: run failed: ${error.message}`);
      }
    }
  }
  const small = pick(sizes[0].firstScreens, 'firstScreen');
  const smallFromWrite = pick(sizes[0].firstScreens, 'firstScreenFromWrite');
  for (const entry of sizes) reportSize(entry, small, smallFromWrite);

  const megabyte = sizes.find((entry) => entry.label === '1 MB');
  const reloads = megabyte.runs.map((run) => run.reload).filter(Boolean);
  console.log('1 MB live reload (swapped in one step):');
  row('reload, arrival to swap', median(reloads.map((r) => r.settled)), ratio(median(reloads.map((r) => r.settled)), pick(megabyte.runs, 'settled'), 'the fresh load\'s settled time  [goal ≤ 1.2x]'));
  row('longest task while reloading', median(reloads.map((r) => r.longestTask)));
}

async function timeDiagrams(services) {
  const diagrams = [];
  for (let i = 0; i < runs; i += 1) diagrams.push(await measure(services, diagramPage(), { baselines: false, key: true, linger: DIAGRAM_WATCH_MS }));
  console.log('111 diagrams:');
  row('first screen', pick(diagrams, 'firstScreen'), '[goal ≤ 1000 ms]');
  row('longest task, arriving and drawing', pick(diagrams, 'longestTask'), `(${DIAGRAM_WATCH_MS / 1000} s watched after the last block)`);
  row('longest frame gap, same time', pick(diagrams, 'longestFrameGap'), '[goal ≤ 100 ms]');
  row('key to scroll while drawing', pick(diagrams, 'keyLatency'), '[goal ≤ 100 ms]');
}

async function timeUnusual(services, named = '') {
  console.log(`Unusual inputs (medians of ${runs} runs, inputs interleaved; each run's longest task in brackets):`);
  const inputs = UNUSUAL.filter(([label]) => label.includes(named)).map(([label, make]) => ({ label, text: make(), runs: [], failure: null }));
  for (let i = 0; i < runs; i += 1) {
    for (const input of inputs.filter(({ failure }) => !failure)) {
      try {
        input.runs.push(await measure(services, input.text, { baselines: false }));
      } catch (error) {
        input.failure = error.message;
      }
    }
  }
  for (const { label, runs: measured, failure } of inputs) {
    if (failure) {
      console.log(`  ${label}: failed: ${failure}`);
      continue;
    }
    const tasks = measured.map((run) => run.longestTask.toFixed(0)).join(' ');
    row(label, pick(measured, 'settled'), `settled; longest task ${ms(pick(measured, 'longestTask'))} (${tasks}), `
      + `longest frame gap ${ms(pick(measured, 'longestFrameGap'))}`);
  }
}

console.log(`render_bench: ${binary}, median of ${runs} runs (the first screens: ${runs + FIRST_SCREEN_ROUNDS}), each in a fresh program.
  Times run from the text's arrival in the page (the bridge's reply, or a long text fetched). "On screen" is once the next
  frame is laid out and painted; "settled" is the last block appended. Baselines, same page, same run:
  markdown-it's bare render() (default options, no plugins) of the same text, injected by the benchmark;
  the same final HTML set into the page at once (parse, style, layout, paint: the engine's own cost).
  Longest task: the longest gap between zero-delay timer ticks; frame gap: between animation frames;
  key: a "d" pressed once the first screen is in, to the first scroll event.`);
const services = await startServices();
try {
  if (options.unusual === undefined) {
    await timeSizes(services);
    await timeDiagrams(services);
  }
  if (!options['no-unusual']) await timeUnusual(services, options.unusual);
} catch (error) {
  console.log(`render_bench failed: ${error.message}`);
} finally {
  await services.stop();
}
