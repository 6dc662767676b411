// Rendering inside the real reader (WebKit's JavaScriptCore): for generated
// documents of 100 KB, 1 MB and 10 MB, the time from the text's arrival in
// the page to the first piece on screen and to the last piece in, next to
// markdown-it's bare render of the same text in the same page.
//   node bench/render_bench.mjs [runs]   (default 3; VARNU_BINARY picks another build)
// It prints figures and never fails.
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { writeFile } from 'node:fs/promises';
import { join, resolve } from 'node:path';
import MarkdownIt from 'markdown-it';
import { binary, launchWith } from '../tests/e2e/harness/program.js';
import { waitFor } from '../tests/e2e/harness/processes.js';
import { startServices } from '../tests/e2e/harness/services.js';

const SIZES = [['100 KB', 100_000], ['1 MB', 1_000_000], ['10 MB', 10_000_000]];
const RUNS = 3;
const END_ID = 'bench-end';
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

/**
 * Runs in the page before the text arrives. The bridge parses every reply
 * with JSON.parse when it arrives; the document's reply is the only large one.
 * Sets window.__bench.done, a promise of the figures.
 */
function instrument(endId) {
  const bench = { pieces: 0, longestAppendTask: null };
  const root = document.getElementById('content');
  const parse = JSON.parse;
  let finish;
  window.__bench = { figures: bench, done: new Promise((resolve) => (finish = resolve)) };
  // A timer set in an animation frame runs once that frame is laid out and painted.
  const afterNextFrame = (record) => requestAnimationFrame(() => setTimeout(() => record(performance.now()), 0));
  // Zero-delay ticks: a long gap between two is a task that kept the page busy.
  const tick = (previous) => setTimeout(() => {
    const now = performance.now();
    if (bench.swapped !== undefined && previous >= bench.swapped) {
      bench.longestAppendTask = Math.max(bench.longestAppendTask ?? 0, now - previous);
    }
    if (bench.settled === undefined) tick(now);
  }, 0);
  JSON.parse = function parseAndNote(text, reviver) {
    const value = parse.call(this, text, reviver);
    if (typeof text === 'string' && text.length > 50_000) {
      JSON.parse = parse;
      bench.arrived = performance.now();
      bench.arrivedEpoch = performance.timeOrigin + bench.arrived;
      window.__benchText = value.ok;
      tick(bench.arrived);
    }
    return value;
  };
  let firstDrawn = null;
  const observer = new MutationObserver(() => {
    const now = performance.now();
    bench.pieces += 1;
    if (bench.swapped === undefined) {
      bench.swapped = now;
      firstDrawn = new Promise((resolve) => afterNextFrame(resolve));
    }
    if (document.getElementById(endId)) {
      bench.settled = now;
      observer.disconnect();
      afterNextFrame(async (lastDrawn) => {
        bench.firstDrawn = await firstDrawn;
        bench.lastDrawn = lastDrawn;
        finish(bench);
      });
    }
  });
  observer.observe(root, { childList: true });
}

function timeBareRender() {
  const md = window.markdownit();
  const start = performance.now();
  md.render(window.__benchText);
  return performance.now() - start;
}

/** One fresh program showing `text`; the read waits on a pipe until the page is watched. */
async function measure(services, text) {
  const program = await launchWith(services, {
    args: (d) => [join(d.docs, 'doc.md')],
    prepare: (d) => execFileSync('mkfifo', [join(d.docs, 'doc.md')]),
  });
  try {
    // Shown by the host's fallback while the read waits, so frames are drawn.
    await waitFor(async () => (await program.xWindows()).some((w) => w.mapped), { what: 'the window' });
    await program.session.command('POST', '/timeouts', { script: 900_000 });
    await program.execute(instrument, END_ID);
    const released = performance.timeOrigin + performance.now();
    const [bench] = await Promise.all([
      program.evaluate(() => window.__bench.done).then(({ ok, error }) => ok ?? Promise.reject(new Error(error))),
      writeFile(program.path('doc.md'), text),
    ]);
    await program.session.execute(`${markdownItScript}\nreturn null;`);
    const bare = await program.execute(timeBareRender);
    return {
      bridge: bench.arrivedEpoch - released,
      firstPiece: bench.firstDrawn - bench.arrived,
      settled: bench.settled - bench.arrived,
      lastDrawn: bench.lastDrawn - bench.arrived,
      longestTask: bench.longestAppendTask,
      pieces: bench.pieces,
      bare,
    };
  } finally {
    await program.close();
  }
}

function timeInNode(text) {
  const md = new MarkdownIt();
  const start = performance.now();
  md.render(text);
  return performance.now() - start;
}

function median(values) {
  const sorted = values.filter((v) => v !== null).sort((a, b) => a - b);
  if (sorted.length === 0) return null;
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

const ms = (value) => (value === null ? '—' : `${value.toFixed(1)} ms`);
const throughput = (bytes, value) => `${(bytes / 1e6 / (value / 1000)).toFixed(2)} MB/s`;

function report(label, text, runs, nodeTimes) {
  const pick = (name) => median(runs.map((run) => run[name]));
  const bare = pick('bare');
  const bytes = Buffer.byteLength(text);
  const row = (name, value, extra = '') => console.log(`  ${name.padEnd(30)}${ms(value).padStart(12)}  ${extra}`);
  const against = (value) => `${throughput(bytes, value).padStart(11)}  ${(value / bare).toFixed(2)}x markdown-it`;
  const pieces = pick('pieces');
  console.log(`${label}: ${(bytes / 1e6).toFixed(2)} MB in ${pieces} ${pieces === 1 ? 'piece' : 'pieces'}`);
  row('read + bridge', pick('bridge'));
  row('first piece on screen', pick('firstPiece'));
  row('settled (last piece in)', pick('settled'), against(pick('settled')));
  row('last piece on screen', pick('lastDrawn'), against(pick('lastDrawn')));
  row('markdown-it render, page', bare, throughput(bytes, bare).padStart(11));
  row('markdown-it render, Node', median(nodeTimes), throughput(bytes, median(nodeTimes)).padStart(11));
  row('longest task while appending', pick('longestTask'));
}

const runs = Number(process.argv[2] ?? RUNS);
console.log(`render_bench: ${binary}, median of ${runs} runs, each in a fresh program.
  Times run from the text's arrival in the page (the bridge's reply); "read + bridge" is the time
  from the host's read to that arrival. "On screen" is once the next frame is laid out and painted;
  "settled" is the last piece appended (these documents have no images or diagrams to wait for).
  Baseline: markdown-it's bare render() (default options, no plugins) of the same text, first call,
  in the same page once the reader is done; the benchmark injects it, the product does not carry it.
  Node's figure is for reference. Longest task: the longest gap between zero-delay timer ticks
  while pieces are appended (WebKit has no longtask entries); "—" for a text of one piece.
  Goals: first piece on screen within 100 ms, 10 MB settled within 3x markdown-it, tasks under 50 ms.`);
const services = await startServices();
try {
  for (const [label, size] of SIZES) {
    const text = generateDocument(size);
    const measured = [];
    const nodeTimes = [];
    try {
      for (let i = 0; i < runs; i += 1) {
        measured.push(await measure(services, text));
        nodeTimes.push(timeInNode(text));
      }
      report(label, text, measured, nodeTimes);
    } catch (error) {
      console.log(`${label}: failed: ${error.message}`);
    }
  }
} catch (error) {
  console.log(`render_bench failed: ${error.message}`);
} finally {
  await services.stop();
}
