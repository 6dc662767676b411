// Start-up, memory and live reload of the reader against a bare WebKit web
// view showing a page of text, both started the same way in the same run
// and renderer mode: directly (no WebDriver), each start with a fresh HOME
// and its own session bus, on one virtual display. A pixel probe times when
// text first shows in the window, not merely when it maps. Okular with its
// Markdown backend is timed the same way when it is installed (--peers
// installs it, as root). --against times the reader built in another
// directory alongside, to compare two builds in one run; --only runs some of
// the three parts (start-up, memory, reload).
//   node bench/start_bench.mjs [--build DIR] [--against DIR] [--runs N] [--peers] [--only start,memory,reload]
import { spawn, spawnSync } from 'node:child_process';
import { existsSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { basename, join, relative, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { parseArgs } from 'node:util';
import { CLEARED, makeDirs, renderNodePresent, startBus } from '../tests/e2e/harness/program.js';
import { stopPid, stopPidAndWait, stopProcess, waitFor } from '../tests/e2e/harness/processes.js';
import { startXvfb } from '../tests/e2e/harness/services.js';

const repo = resolve(import.meta.dirname, '..');
const { values: options } = parseArgs({
  options: {
    build: { type: 'string', default: 'build' },
    against: { type: 'string' },
    runs: { type: 'string', default: '10' },
    peers: { type: 'boolean', default: false },
    only: { type: 'string', default: 'start,memory,reload' },
  },
});
const build = resolve(repo, options.build);
const runs = Number(options.runs);
const probe = join(build, 'bench/bench_map_probe');
const varnuBinary = join(build, 'varnu');
const againstBinary = options.against && join(resolve(repo, options.against), 'varnu');
const againstName = options.against && `varnu ${options.against}`;
/** The readers timed: this build, and the one given with --against. */
const builds = [['varnu', varnuBinary], ...(againstBinary ? [[againstName, againstBinary]] : [])];
const reader = (binary) => (files) => (dirs) => [binary, ...files.map((name) => join(dirs.docs, name))];
const varnu = reader(varnuBinary);
const bare = () => [join(build, 'bench/bench_bare_webview')];
const okular = (dirs) => ['okular', join(dirs.docs, 'README.md')];

const PEER_PACKAGES = ['okular', 'okular-extra-backends'];
const TEXT_TARGET = 1.2;
const FIRST_WINDOW_TARGET_MB = 150;
const FURTHER_WINDOW_TARGET_MB = 60;
const QUIET_GAP_MS = 150;
const RELOAD_TARGET_MS = QUIET_GAP_MS + 50;
const RELOAD_WRITES = 12;
// Time for the windows to finish rendering and settle before memory is read.
const SETTLE_MS = 2000;
const MEMORY_RUNS = 5;
const DMABUF_VARIABLE = 'WEBKIT_DISABLE_DMABUF_RENDERER';
const RENDER_DEVICE_VARIABLE = 'WEBKIT_WEB_RENDER_DEVICE_FILE';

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

/** The monotonic clock in ms, the probe's and the program's clock. */
const monotonicMs = () => Number(process.hrtime.bigint()) / 1e6;

/**
 * Starts a program through the probe with a fresh HOME and bus and waits until
 * it has mapped `windows` windows and, with `text`, until text shows in the
 * first. Resolves with {shownMs, textMs, phases(), pid, command(line), end()};
 * `phases()` are the program's start-up marks so far in ms after the start
 * (its page reports its own once its first frame is painted); with
 * `lastMark`, it resolves once that mark is in too, or a second after the text.
 */
async function startProgram(display, { argv, files = {}, windows = 1, text = false, lastMark, env: extra = {} }) {
  const dirs = makeDirs();
  for (const [name, content] of Object.entries(files)) writeFileSync(join(dirs.docs, name), content);
  const env = { ...environment(dirs, display), ...extra };
  const bus = await startBus(env);
  const probeArgs = ['--windows', String(windows), ...(text ? ['--text'] : []), '--', ...argv(dirs)];
  const child = spawn(probe, probeArgs, {
    env: { ...env, DBUS_SESSION_BUS_ADDRESS: bus.address, VARNU_STARTUP_TRACE: '1' },
    cwd: dirs.docs,
    stdio: ['pipe', 'pipe', 'pipe'],
  });
  const marks = new Map();
  createInterface({ input: child.stderr }).on('line', (line) => {
    const match = /^varnu-startup (\S+) ([\d.]+)$/.exec(line);
    if (match) marks.set(match[1], Number(match[2]));
  });
  const probeExited = new Promise((resolve) => child.once('exit', resolve));
  const lines = createInterface({ input: child.stdout })[Symbol.asyncIterator]();
  const nextLine = async () => (await lines.next()).value ?? 'error the probe ended';
  const expect = async (word) => {
    const line = await nextLine();
    if (!line.startsWith(`${word} `) && line !== word) throw new Error(line.replace(/^error /, ''));
    return line.slice(word.length + 1);
  };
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
    // The services the bus started (a peer's desktop daemons) write into HOME
    // until they have ended, which they do once their bus is gone.
    await stopPidAndWait(bus.pid).catch(() => {});
    rmSync(dirs.root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  };
  try {
    pid = Number(await expect('pid'));
    const start = Number(await expect('start'));
    const shownMs = Number(await expect('shown'));
    const textMs = text ? Number(await expect('text')) : null;
    // The page reports its marks once it has painted, which may come after the probe saw the text.
    if (lastMark) await waitFor(() => marks.has(lastMark), { timeout: 1000, interval: 5 }).catch(() => {});
    const phases = () => Object.fromEntries([...marks].map(([name, at]) => [name, at - start]));
    /** Sends a probe command; resolves with the numbers of its answer. */
    const command = async (line, answer) => {
      child.stdin.write(`${line}\n`);
      return (await expect(answer)).split(' ').filter(Boolean).map(Number);
    };
    /** Runs another start of the program in the same session (it hands over and ends). */
    const runAgain = (args) => new Promise((resolve) => {
      spawn(args[0], args.slice(1), { env: { ...env, DBUS_SESSION_BUS_ADDRESS: bus.address }, cwd: dirs.docs, stdio: 'ignore' })
        .once('exit', resolve);
    });
    return { shownMs, textMs, phases, pid, path: (name) => join(dirs.docs, name), command, runAgain, end };
  } catch (error) {
    await end();
    throw error;
  }
}

const ms = (value) => `${value.toFixed(0)} ms`;
const mb = (kb) => `${(kb / 1024).toFixed(1)} MB`;
const total = (byName) => [...byName.values()].reduce((a, b) => a + b, 0);
const list = (values) => values.map((t) => t.toFixed(0)).join(' ');

/** Whether the program turns the DMA-BUF renderer off on this machine, and why. */
function rendererMode() {
  const nvidia = existsSync('/proc/driver/nvidia/version');
  const renderNode = renderNodePresent();
  const off = nvidia || !renderNode;
  const why = nvidia ? 'the NVIDIA driver' : renderNode ? 'a GPU render node' : 'no GPU render node';
  // The bare view gets what the program sets for itself in this mode.
  const workaround = off ? { [DMABUF_VARIABLE]: '1', ...(renderNode ? {} : { [RENDER_DEVICE_VARIABLE]: 'none' }) } : {};
  const device = RENDER_DEVICE_VARIABLE in workaround ? ', no render device' : '';
  return { off, workaround, text: `DMA-BUF renderer ${off ? 'off' : 'on'} (${why})${device}` };
}

function peerInstalled() {
  return spawnSync('sh', ['-c', 'command -v okular'], { stdio: 'ignore' }).status === 0;
}

/** apt-get install of the peer packages, as root only; reports what happened. */
function installPeers() {
  if (peerInstalled()) return;
  if (process.getuid?.() !== 0) {
    console.log(`peers: not root; install them with: apt-get install -y ${PEER_PACKAGES.join(' ')}`);
    return;
  }
  console.log(`peers: installing ${PEER_PACKAGES.join(' ')}`);
  const env = { ...process.env, DEBIAN_FRONTEND: 'noninteractive' };
  spawnSync('apt-get', ['update'], { stdio: 'ignore', env });
  const result = spawnSync('apt-get', ['install', '-y', '--no-install-recommends', ...PEER_PACKAGES], { stdio: 'ignore', env });
  if (result.status !== 0) console.log(`peers: apt-get install failed (exit ${result.status})`);
}

// In time order; the page's own (page-*) are timed by the page on the same clocks.
const PHASES = [
  ['main', 'exec to main()'],
  ['gtk', 'GTK initialised'],
  ['registered', 'registered on the bus'],
  ['web-view', 'first web view created'],
  ['opening-rendered', 'host rendered the opening'],
  ['page-requested', 'page requested'],
  ['page-boot', 'page script running'],
  ['page-worker-started', 'parse worker started'],
  ['document-requested', 'page asks for the document'],
  ['page-worker-code', 'parse worker code running'],
  ['page-worker-ready', 'parse worker code evaluated'],
  ['page-worker-warm', 'parse worker warmed'],
  ['page-first-slice', 'first slice in the page'],
  ['page-start', 'reader start-up running'],
  ['page-environment', 'settings and theme at hand'],
  ['page-rendered', 'first screen rendered'],
  ['show-requested', 'page asks to be shown'],
  // The probe's own, then the page's first frame, which the host draws into the window.
  ['mapped', 'window mapped'],
  ['page-painted', 'first frame painted'],
  ['text', 'text visible'],
];

async function startUp(display, document, mode) {
  console.log(`start-up: ${relative(repo, varnuBinary)} on a ${(document.length / 1024).toFixed(0)} KB README-like document, ` +
    `exec to its window mapped and to text visible in it, against ${basename(bare()[0])} on a page of text; ` +
    `${mode.text}; medians of ${runs} interleaved runs`);
  const subjects = {
    varnu: { argv: varnu(['README.md']), files: { 'README.md': document }, lastMark: 'page-painted' },
    bare: { argv: bare, env: mode.workaround },
  };
  if (mode.off) {
    // The same two with the DMA-BUF renderer left on, to show what the workaround buys here.
    subjects['varnu, DMA-BUF on'] = { ...subjects.varnu, env: { VARNU_WEBKIT_WORKAROUNDS: 'off' } };
    subjects['bare, DMA-BUF on'] = { argv: bare };
  }
  if (againstBinary) {
    const argv = reader(againstBinary)(['README.md']);
    subjects[againstName] = { ...subjects.varnu, argv };
    if (mode.off) subjects[`${againstName}, DMA-BUF on`] = { ...subjects['varnu, DMA-BUF on'], argv };
  }
  if (peerInstalled()) subjects.okular = { argv: okular, files: { 'README.md': document } };
  const names = Object.keys(subjects);
  const results = Object.fromEntries(names.map((name) => [name, { shown: [], text: [], phases: [] }]));
  // One unrecorded start of each first, so all find their libraries in the page cache.
  for (let run = -1; run < runs; run++) {
    const order = run % 2 ? names : names.toReversed();
    for (const name of order) {
      const started = await startProgram(display, { ...subjects[name], text: true }).catch((error) => {
        throw new Error(`${name}, run ${run + 1}: ${error.message}`);
      });
      await started.end();
      if (run < 0) continue;
      results[name].shown.push(started.shownMs);
      results[name].text.push(started.textMs);
      results[name].phases.push(started.phases());
    }
  }
  const baseline = median(results.bare.text);
  for (const name of names) {
    const { shown, text } = results[name];
    console.log(`  ${name.padEnd(24)} mapped ${ms(median(shown)).padStart(7)}   text ${ms(median(text)).padStart(7)}` +
      `   x${(median(text) / baseline).toFixed(2)} of bare   (text: ${list(text)})`);
  }
  const ratio = median(results.varnu.text) / baseline;
  console.log(`  text visible: varnu / bare web view ${ratio.toFixed(2)}   target <= ${TEXT_TARGET}` +
    `${ratio <= TEXT_TARGET ? '' : '   ABOVE TARGET'}`);
  if (results.okular) {
    const peer = median(results.varnu.text) / median(results.okular.text);
    console.log(`  text visible: varnu / okular ${peer.toFixed(2)}   target < 1${peer < 1 ? '' : '   NOT FASTER'}`);
  } else {
    console.log('  okular: not installed (scripts/bench --peers installs it as root)');
  }
  for (const name of ['varnu', ...(againstBinary ? [againstName] : [])]) {
    console.log(`  ${name} by phase, median ms after exec:`);
    const phaseOf = (phase) => median(results[name].phases.map((phases) => phases[phase] ?? NaN));
    let previous = 0;
    for (const [phase, label] of PHASES) {
      const at = phase === 'mapped' ? median(results[name].shown) : phase === 'text' ? median(results[name].text) : phaseOf(phase);
      if (Number.isNaN(at)) continue;
      console.log(`    ${label.padEnd(28)} ${ms(at).padStart(8)}   (+${(at - previous).toFixed(0)})`);
      previous = at;
    }
  }
}

/** The processes' memory once the start's windows have settled. */
async function settledMemory(display, subject) {
  const started = await startProgram(display, subject);
  try {
    await sleep(SETTLE_MS);
    return memoryOf(processTree(started.pid));
  } finally {
    await started.end();
  }
}

/**
 * A further window opened later, by a second start handed to the first: its
 * memory (the whole tree after it less before it) and its second start to text.
 */
async function furtherWindow(display, files, binary) {
  const started = await startProgram(display, { argv: reader(binary)(['a.md']), files, text: true });
  try {
    await sleep(SETTLE_MS);
    const before = total(memoryOf(processTree(started.pid)));
    const asked = monotonicMs();
    const [, [, text]] = await Promise.all([
      started.runAgain([binary, started.path('b.md')]),
      started.command('window', 'window'),
    ]);
    await sleep(SETTLE_MS);
    return { kb: total(memoryOf(processTree(started.pid))) - before, textMs: text - asked };
  } finally {
    await started.end();
  }
}

/** The sample of median total. */
const medianSample = (samples) => samples.toSorted((a, b) => total(a) - total(b))[samples.length >> 1];

async function residentMemory(display, document, mode) {
  const measure = existsSync('/proc/self/smaps_rollup') ? 'PSS' : 'RSS';
  console.log(`memory: ${measure} of the program and its WebKit processes, ` +
    `${SETTLE_MS / 1000} s after its windows are shown, medians of ${MEMORY_RUNS} interleaved starts; ${mode.text}`);
  const files = { 'a.md': document, 'b.md': document, 'c.md': document, 'README.md': document };
  const subjects = [
    ['bare web view, 1 window', { argv: bare, env: mode.workaround }],
    ['varnu, 1 window', { argv: varnu(['a.md']), files }],
    ['varnu, 3 windows', { argv: varnu(['a.md', 'b.md', 'c.md']), files, windows: 3 }],
  ];
  if (againstBinary) {
    subjects.push([`${againstName}, 1 window`, { argv: reader(againstBinary)(['a.md']), files }],
      [`${againstName}, 3 windows`, { argv: reader(againstBinary)(['a.md', 'b.md', 'c.md']), files, windows: 3 }]);
  }
  if (peerInstalled()) subjects.push(['okular, 1 window', { argv: okular, files }]);
  // Shared pages count in proportion to the processes that map them, so the
  // figures drift with the rest of the machine: every round measures all.
  const samples = subjects.map(() => []);
  const later = builds.map(() => []);
  for (let run = 0; run < MEMORY_RUNS; run++) {
    for (const [index, [, subject]] of subjects.entries()) samples[index].push(await settledMemory(display, subject));
    for (const [index, [, binary]] of builds.entries()) later[index].push(await furtherWindow(display, files, binary));
  }
  const rows = subjects.map(([label], index) => [label, medianSample(samples[index])]);
  const baseline = total(rows[0][1]);
  for (const [label, byName] of rows) {
    const parts = [...byName].map(([name, kb]) => `${name} ${mb(kb)}`).join(', ');
    const ratio = (total(byName) / baseline).toFixed(2);
    console.log(`  ${label.padEnd(34)} ${mb(total(byName)).padStart(9)}   x${ratio} of bare   (${parts})`);
  }
  const first = total(rows[1][1]) / 1024;
  const together = (total(rows[2][1]) - total(rows[1][1])) / 2 / 1024;
  console.log(`  first window ${first.toFixed(1)} MB   target <= ${FIRST_WINDOW_TARGET_MB}${first <= FIRST_WINDOW_TARGET_MB ? '' : '   ABOVE TARGET'}`);
  console.log(`  each further window opened at the same start ${together.toFixed(1)} MB (a web process each, so none waits for another)`);
  for (const [index, [name]] of builds.entries()) {
    const further = median(later[index].map((sample) => sample.kb)) / 1024;
    const times = later[index].map((sample) => sample.textMs);
    console.log(`  ${name}: each further window opened later ${further.toFixed(1)} MB   target <= ${FURTHER_WINDOW_TARGET_MB}` +
      `${further <= FURTHER_WINDOW_TARGET_MB ? '' : '   ABOVE TARGET'}   (${later[index].map((sample) => mb(sample.kb)).join(', ')}); ` +
      `second start to text in its window ${ms(median(times))} (${list(times)})`);
  }
}

/** Pauses between live reload writes: saves in a burst, and edits seconds apart (after the reader's idle work). */
const RELOAD_PAUSES_MS = [400, 2000];

/**
 * Live reload: the document rewritten with its first paragraph changed, timed
 * from the end of the write to the first changed pixels in the window.
 */
async function liveReload(display, document) {
  console.log(`live reload: a ${(document.length / 1024).toFixed(0)} KB document rewritten, end of the write to changed pixels, ` +
    `${RELOAD_WRITES} writes after each pause`);
  for (const [name, binary] of builds) {
    const started = await startProgram(display, { argv: reader(binary)(['README.md']), files: { 'README.md': document }, text: true });
    try {
      for (const pause of RELOAD_PAUSES_MS) {
        const latencies = [];
        for (let i = 0; i < RELOAD_WRITES; i++) {
          await sleep(pause);
          await started.command('snap', 'snapped');
          writeFileSync(started.path('README.md'), document.replace('Tessel tiles', `Tessel ${pause}.${i} tiles`));
          const written = monotonicMs();
          const [changed] = await started.command('changed', 'changed');
          latencies.push(changed - written);
        }
        const figure = median(latencies);
        console.log(`  ${name}, ${pause / 1000} s apart: median ${ms(figure)} (${(figure - QUIET_GAP_MS).toFixed(0)} ms over the ${QUIET_GAP_MS} ms quiet gap, ` +
          `x${(figure / RELOAD_TARGET_MS).toFixed(2)} of the ${RELOAD_TARGET_MS} ms target)${figure <= RELOAD_TARGET_MS ? '' : '   ABOVE TARGET'}`);
        console.log(`    all: ${list(latencies.toSorted((a, b) => a - b))}`);
      }
    } finally {
      await started.end();
    }
  }
}

const parts = { start: startUp, memory: residentMemory, reload: liveReload };
const chosen = options.only.split(',').map((name) => name.trim());
const unknown = chosen.filter((name) => !Object.hasOwn(parts, name));
if (unknown.length > 0) {
  console.error(`--only: no part named ${unknown.join(', ')} (start, memory, reload)`);
  process.exit(2);
}
if (options.peers) installPeers();
const document = readmeLikeDocument(20 * 1024);
const mode = rendererMode();
const { xvfb, display } = await startXvfb();
let failed = false;
for (const benchmark of chosen.map((name) => parts[name])) {
  try {
    await benchmark(display, document, mode);
  } catch (error) {
    failed = true;
    console.log(`  error: ${error.message}`);
  }
}
await stopProcess(xvfb);
process.exit(failed ? 1 : 0);
