// Start-up and memory of the reader against a bare WebKit web view on an
// empty page, both started the same way in the same run: directly (no
// WebDriver), each start with a fresh HOME and its own session bus, on one
// virtual display.
//   node bench/start_bench.mjs [--build DIR] [--runs N]
import { spawn } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, join, relative, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { parseArgs } from 'node:util';
import { CLEARED, makeDirs, startBus } from '../tests/e2e/harness/program.js';
import { stopPid, stopProcess, waitFor } from '../tests/e2e/harness/processes.js';
import { startXvfb } from '../tests/e2e/harness/services.js';

const repo = resolve(import.meta.dirname, '..');
const { values: options } = parseArgs({
  options: { build: { type: 'string', default: 'build' }, runs: { type: 'string', default: '7' } },
});
const build = resolve(repo, options.build);
const runs = Number(options.runs);
const probe = join(build, 'bench/bench_map_probe');
const varnuBinary = join(build, 'varnu');
const varnu = (files) => (dirs) => [varnuBinary, ...files.map((name) => join(dirs.docs, name))];
const bare = () => [join(build, 'bench/bench_bare_webview')];

const START_TARGET = 1.3;
// Time for the windows to finish rendering and settle before memory is read.
const SETTLE_MS = 2000;
const MEMORY_RUNS = 3;

/** A README-like Markdown document of at least `bytes` bytes: headings, prose, lists, a table, code. */
function readmeLikeDocument(bytes) {
  const parts = ['# Tessel\n\nTessel tiles large images into pyramids for fast, zoomable viewing. ' +
    'It reads **TIFF**, *PNG* and `JPEG`, writes [Deep Zoom](https://example.org/dz) trees, ' +
    'and runs on a laptop as well as on a cluster.\n\n> Status: stable since 2.0; the API below is covered by semantic versioning.\n'];
  for (let n = 1; parts.join('\n').length < bytes; n++) {
    parts.push(`## Module ${n}: tiling stage ${n}

The stage reads the source in strips of \`${64 * n}\` rows, so memory stays flat however large the
image is. Each strip is cut into tiles, encoded on a worker pool, and written in order; a failed
tile stops the stage with the tile's coordinates in the error. See [the guide](docs/stage-${n}.md)
for the trade-offs between strip height, tile size and the number of workers.

### Options

| Option | Default | Meaning |
| --- | ---: | --- |
| \`tile-size\` | ${256 * n} | Edge of a square tile, in pixels |
| \`overlap\` | ${n % 3} | Pixels shared by neighbouring tiles |
| \`format\` | png | Encoding of the written tiles |
| \`workers\` | ${2 + n} | Encoder threads; 0 means one per core |

### Steps

1. Open the source and read its header.
2. Plan the pyramid:
   - the number of levels from the longest edge;
   - the tiles of each level, skipping empty ones.
3. Encode and write every level, largest first.

- [x] Strip reader
- [ ] Resumable output

\`\`\`js
import { tile } from 'tessel';

const pyramid = await tile('scan-${n}.tiff', {
  tileSize: ${256 * n},
  overlap: ${n % 3},
  onProgress: (done, total) => console.log(\`\${done}/\${total}\`),
});
console.log(pyramid.levels.length, 'levels');
\`\`\`

\`\`\`sh
tessel tile --tile-size ${256 * n} --workers ${2 + n} scan-${n}.tiff out/
\`\`\`
`);
  }
  return parts.join('\n');
}

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

function environment(dirs, display) {
  const env = { ...process.env };
  for (const name of CLEARED) delete env[name];
  return {
    ...env,
    HOME: dirs.home,
    XDG_CONFIG_HOME: join(dirs.home, '.config'),
    XDG_DATA_HOME: join(dirs.home, '.local/share'),
    XDG_CACHE_HOME: join(dirs.home, '.cache'),
    XDG_RUNTIME_DIR: dirs.runtime,
    DISPLAY: display,
    NO_AT_BRIDGE: '1',
  };
}

/** Every process under `pid` (itself included), from the parent ids in /proc. */
function processTree(pid) {
  const children = new Map();
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue; // gone meanwhile
    }
    // The name in parentheses may hold spaces; the parent id is the second field after it.
    const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
    if (!children.has(parent)) children.set(parent, []);
    children.get(parent).push(Number(entry));
  }
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) tree.push(...(children.get(tree[i]) ?? []));
  return tree;
}

function processName(pid) {
  try {
    return basename(readFileSync(`/proc/${pid}/cmdline`, 'utf8').split('\0')[0]);
  } catch {
    return `pid ${pid}`;
  }
}

/** Proportional set size in kB (resident size where the kernel has no smaps_rollup). */
function memoryKb(pid) {
  try {
    return Number(readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8').match(/^Pss:\s+(\d+) kB/m)[1]);
  } catch {
    return Number(readFileSync(`/proc/${pid}/status`, 'utf8').match(/^VmRSS:\s+(\d+) kB/m)?.[1] ?? 0);
  }
}

function memoryOf(pids) {
  const byName = new Map();
  for (const pid of pids) {
    const name = processName(pid);
    byName.set(name, (byName.get(name) ?? 0) + memoryKb(pid));
  }
  return byName;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// A zombie counts as ended: whoever adopted it may take a while to reap it.
const alive = (pid) => {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat[stat.lastIndexOf(')') + 2] !== 'Z';
  } catch {
    return false;
  }
};

/**
 * Starts a program through the probe with a fresh HOME and bus and waits until
 * it has mapped `windows` windows. Resolves with {shownMs, pid, end()}.
 */
async function startShown(display, { argv, files = {}, windows = 1 }) {
  const dirs = makeDirs();
  for (const [name, content] of Object.entries(files)) writeFileSync(join(dirs.docs, name), content);
  const env = environment(dirs, display);
  const bus = await startBus(env);
  const child = spawn(probe, ['--windows', String(windows), '--', ...argv(dirs)], {
    env: { ...env, DBUS_SESSION_BUS_ADDRESS: bus.address },
    cwd: dirs.docs,
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  const probeExited = new Promise((resolve) => child.once('exit', resolve));
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const nextLine = async () => (await lines.next()).value ?? 'error the probe ended';
  let pid = null;
  const end = async () => {
    const tree = pid ? processTree(pid) : [];
    // Closing its input tells the probe to end the program (it allows that 5 s).
    child.stdin.end();
    await Promise.race([probeExited, sleep(6000)]);
    await stopProcess(child);
    // The WebKit processes linger for seconds after the program; end them too, each by its id.
    tree.filter(alive).forEach(stopPid);
    await waitFor(() => !tree.some(alive), { timeout: 3000, what: 'the WebKit processes to end' })
      .catch(() => tree.filter(alive).forEach((p) => process.kill(p, 'SIGKILL')));
    stopPid(bus.pid);
    rmSync(dirs.root, { recursive: true, force: true });
  };
  try {
    const first = await nextLine();
    if (first.startsWith('pid ')) pid = Number(first.slice(4));
    const outcome = pid ? await nextLine() : first;
    if (!outcome.startsWith('shown ')) throw new Error(outcome.replace(/^error /, ''));
    return { shownMs: Number(outcome.slice(6)), pid, end };
  } catch (error) {
    await end();
    throw error;
  }
}

const ms = (value) => `${value.toFixed(0)} ms`;
const mb = (kb) => `${(kb / 1024).toFixed(1)} MB`;
const total = (byName) => [...byName.values()].reduce((a, b) => a + b, 0);

async function startUp(display, document) {
  console.log(`start-up: ${relative(repo, varnuBinary)} on a ${(document.length / 1024).toFixed(0)} KB README-like document ` +
    `until its window is shown with the document rendered, against ${basename(bare()[0])} on an empty page`);
  const subjects = {
    varnu: { argv: varnu(['README.md']), files: { 'README.md': document } },
    bare: { argv: bare },
  };
  const times = { varnu: [], bare: [] };
  // One unrecorded start of each first, so both find the libraries in the page cache.
  for (let run = -1; run < runs; run++) {
    const order = run % 2 ? ['varnu', 'bare'] : ['bare', 'varnu'];
    for (const name of order) {
      const started = await startShown(display, subjects[name]);
      await started.end();
      if (run >= 0) times[name].push(started.shownMs);
    }
  }
  const [program, baseline] = [median(times.varnu), median(times.bare)];
  const ratio = program / baseline;
  console.log(`  varnu         median ${ms(program)}   (${times.varnu.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`  bare web view median ${ms(baseline)}   (${times.bare.map((t) => t.toFixed(0)).join(' ')})`);
  console.log(`  ratio ${ratio.toFixed(2)}   target <= ${START_TARGET}${ratio <= START_TARGET ? '' : '   ABOVE TARGET'}`);
  if (times.varnu.some((t) => t >= 1450)) {
    console.log('  note: starts near 1.5 s may have been shown by the fallback timer, not the page');
  }
}

/** The median total over MEMORY_RUNS starts, with the per-process figures of that run. */
async function memory(display, subject) {
  const samples = [];
  for (let run = 0; run < MEMORY_RUNS; run++) {
    const started = await startShown(display, subject);
    await sleep(SETTLE_MS);
    samples.push(memoryOf(processTree(started.pid)));
    await started.end();
  }
  samples.sort((a, b) => total(a) - total(b));
  return samples[MEMORY_RUNS >> 1];
}

async function residentMemory(display, document) {
  const measure = existsSync('/proc/self/smaps_rollup') ? 'PSS' : 'RSS';
  console.log(`memory: ${measure} of the program and its WebKit processes, ` +
    `${SETTLE_MS / 1000} s after its windows are shown, median of ${MEMORY_RUNS} starts`);
  const files = { 'a.md': document, 'b.md': document, 'c.md': document };
  const rows = [
    ['bare web view, 1 window', await memory(display, { argv: bare })],
    ['varnu, 1 window', await memory(display, { argv: varnu(['a.md']), files })],
    ['varnu, 3 windows', await memory(display, { argv: varnu(['a.md', 'b.md', 'c.md']), files, windows: 3 })],
  ];
  const baseline = total(rows[0][1]);
  for (const [label, byName] of rows) {
    const parts = [...byName].map(([name, kb]) => `${name} ${mb(kb)}`).join(', ');
    const ratio = (total(byName) / baseline).toFixed(2);
    console.log(`  ${label.padEnd(24)} ${mb(total(byName)).padStart(9)}   x${ratio}   (${parts})`);
  }
}

const document = readmeLikeDocument(20 * 1024);
const { xvfb, display } = await startXvfb();
let failed = false;
for (const benchmark of [startUp, residentMemory]) {
  try {
    await benchmark(display, document);
  } catch (error) {
    failed = true;
    console.log(`  error: ${error.message}`);
  }
}
await stopProcess(xvfb);
process.exit(failed ? 1 : 0);
