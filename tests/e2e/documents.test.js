// Documents and their watches in the real program: reading through the
// worker pool, and file-changed reaching only the window that asked.
import { afterEach, describe, expect, it } from 'vitest';
import { launch, waitFor } from './harness/index.js';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
// Longer than a burst's quiet gap, with room for a loaded machine.
const QUIET = 1000;

/** Starts counting file-changed in the current window. */
function countChanges() {
  return program.evaluate(async () => {
    window.__changes = [];
    await window.__VARNU_HOST__.listen('file-changed', (payload) => window.__changes.push(payload));
  });
}

async function changesIn(handle) {
  await program.switchTo(handle);
  return program.execute(() => window.__changes);
}

function waitForChanges(handle, count) {
  return waitFor(async () => {
    const changes = await changesIn(handle);
    return changes.length >= count ? changes : null;
  }, { what: `${count} file-changed`, timeout: 10_000 });
}

describe('read_markdown', () => {
  it('returns the text without its byte-order mark, and the exact error for a missing file', async () => {
    program = await launch({ files: { 'bom.md': '\uFEFF# Title\r\n' } });
    expect(await program.invoke('read_markdown', { path: program.path('bom.md') })).toEqual({ ok: '# Title\r\n' });
    expect(await program.invoke('read_markdown', { path: program.path('gone.md') }))
      .toEqual({ error: `File not found: ${program.path('gone.md')}` });
  });
});

describe('a long text', () => {
  /** In the current page: the text at `url`, or the fetch's failure. */
  const fetchText = (url) => program.evaluate((u) => fetch(u).then((r) => r.text()), url);

  it('goes to the window that read it by a URL that gives it once, and to no other window', async () => {
    const text = `# Long\n\n${'A line of a long document, with ünïcödé.\n'.repeat(8_000)}`;
    program = await launch({ files: { 'long.md': text, 'b.md': 'b' }, args: (d) => [`${d.docs}/long.md`, `${d.docs}/b.md`] });
    await program.waitForHandles(2);
    await program.waitForShown();
    const other = await program.switchToFile(program.path('b.md'));
    const reader = await program.switchToFile(program.path('long.md'));
    const { ok: handed } = await program.invoke('read_markdown', { path: program.path('long.md') });
    expect(handed).toEqual({ url: expect.stringMatching(/^varnu:\/\/app\/texts\/[0-9a-f]{32}$/) });

    await program.switchTo(other);
    expect((await fetchText(handed.url)).error).toBeDefined();
    await program.switchTo(reader);
    expect(await fetchText(handed.url)).toEqual({ ok: text });
    expect((await fetchText(handed.url)).error).toBeDefined();
  });
});

describe('watch_file', () => {
  it('sends file-changed, with no payload, to the watching window only', async () => {
    program = await launch({ files: { 'a.md': 'a', 'b.md': 'b' }, args: (d) => [`${d.docs}/a.md`, `${d.docs}/b.md`] });
    await program.waitForHandles(2);
    // Each page watches its document once it is shown; a page watch made after
    // the test's own would replace it and drop its pending change.
    await program.waitForShown();
    const other = await program.switchToFile(program.path('b.md'));
    await countChanges();
    const watching = await program.switchToFile(program.path('a.md'));
    await countChanges();
    expect(await program.invoke('watch_file', { path: program.path('a.md') })).toEqual({ ok: null });

    program.write('a.md', 'a, edited');

    expect(await waitForChanges(watching, 1)).toEqual([null]);
    await sleep(QUIET);
    expect(await changesIn(watching)).toEqual([null]);
    expect(await changesIn(other)).toEqual([]);
  });

  it('follows the window to its next document, and keeps the old watch when the new one fails', async () => {
    program = await launch({ files: { 'a.md': 'a', 'b.md': 'b' } });  // an empty window watches nothing itself
    const [reader] = await program.handles();
    await countChanges();
    expect(await program.invoke('watch_file', { path: program.path('a.md') })).toEqual({ ok: null });
    expect(await program.invoke('watch_file', { path: program.path('missing/b.md') }))
      .toEqual({ error: `Could not watch ${program.path('missing')}: No such file or directory (os error 2)` });
    program.write('a.md', 'a, edited');
    expect(await waitForChanges(reader, 1)).toEqual([null]);

    expect(await program.invoke('watch_file', { path: program.path('b.md') })).toEqual({ ok: null });
    program.write('a.md', 'a, edited again');
    await sleep(QUIET);
    expect(await changesIn(reader)).toEqual([null]);
    program.write('b.md', 'b, edited');
    expect(await waitForChanges(reader, 2)).toEqual([null, null]);
  });
});
