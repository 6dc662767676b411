// Latency from the end of a write to the file-changed callback in the page,
// over repeated single writes. The floor is the watch's 150 ms quiet gap, so
// the figure reported is the excess over it.
//   node bench/reload_latency.mjs [writes]
import { launchWith } from '../tests/e2e/harness/program.js';
import { startServices } from '../tests/e2e/harness/services.js';

const QUIET_GAP_MS = 150;
const writes = Number(process.argv[2] ?? 25);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const percentile = (sorted, p) => sorted[Math.min(sorted.length - 1, Math.floor(p * sorted.length))];

const services = await startServices();
const program = await launchWith(services, { files: { 'doc.md': '# Watched\n' } });
try {
  const path = program.path('doc.md');
  await program.evaluate(async (file) => {
    window.__arrivals = [];
    // Date.now() is the wall clock shared with the benchmark process.
    await window.__VARNU_HOST__.listen('file-changed', () => window.__arrivals.push(Date.now()));
    await window.__VARNU_HOST__.invoke('watch_file', { path: file });
  }, path);
  const latencies = [];
  for (let i = 0; i < writes; i += 1) {
    program.write('doc.md', `# Watched\n\nedit ${i}\n`);
    const written = Date.now();
    let arrival;
    for (let waited = 0; waited < 3000 && arrival === undefined; waited += 10) {
      await sleep(10);
      [arrival] = await program.execute(() => window.__arrivals.splice(0));
    }
    if (arrival !== undefined) latencies.push(arrival - written);
    await sleep(300); // let the burst end before the next write
  }
  latencies.sort((a, b) => a - b);
  const median = percentile(latencies, 0.5);
  const p95 = percentile(latencies, 0.95);
  console.log(`write to file-changed in the page, ${latencies.length}/${writes} writes:`);
  console.log(`  median ${median} ms (${median - QUIET_GAP_MS} ms over the ${QUIET_GAP_MS} ms quiet gap, ratio ${(median / QUIET_GAP_MS).toFixed(2)})`);
  console.log(`  p95    ${p95} ms (${p95 - QUIET_GAP_MS} ms over the gap, ratio ${(p95 / QUIET_GAP_MS).toFixed(2)})`);
} finally {
  await program.close();
  await services.stop();
}
