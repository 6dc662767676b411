// The installed program as the desktop sees it: installed into a fresh
// prefix, found through XDG_DATA_DIRS as a handler of Markdown, and started
// through GIO with a file, the way a file manager starts it.
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { afterEach, describe, expect, inject, it } from 'vitest';
import { binary, run, waitFor } from './harness/index.js';
import { CLEARED, makeDirs, renderNodePresent, startBus } from './harness/program.js';
import { processFamily, stopPid, stopPidAndWait } from './harness/processes.js';

const buildDir = process.env.VARNU_BUILD_DIR ?? dirname(binary);
const DESKTOP_ID = 'com.tevrin.varnu.desktop';

let cleanup = [];
afterEach(async () => {
  for (const step of cleanup.splice(0).reverse()) await step();
});

async function must(command, args, options) {
  const result = await run(command, args, options);
  if (result.code !== 0) throw new Error(`${command} ${args.join(' ')} failed: ${result.stderr}`);
  return result.stdout;
}

/** Installs the build into a fresh prefix; returns the environment of a desktop session using it. */
async function installedDesktop() {
  const dirs = makeDirs();
  cleanup.push(() => rmSync(dirs.root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 }));
  const prefix = join(dirs.root, 'prefix');
  await must('cmake', ['--install', buildDir, '--prefix', prefix]);
  const env = { ...process.env };
  for (const name of CLEARED) delete env[name];
  Object.assign(env, {
    HOME: dirs.home,
    XDG_CONFIG_HOME: join(dirs.home, '.config'),
    XDG_DATA_HOME: join(dirs.home, '.local/share'),
    XDG_CACHE_HOME: join(dirs.home, '.cache'),
    XDG_RUNTIME_DIR: dirs.runtime,
    XDG_DATA_DIRS: `${prefix}/share:/usr/share`,
    PATH: `${prefix}/bin:${process.env.PATH}`,
    DISPLAY: inject('display'),
    NO_AT_BRIDGE: '1',
    MESA_SHADER_CACHE_DISABLE: 'true',
  });
  const bus = await startBus(env);
  env.DBUS_SESSION_BUS_ADDRESS = bus.address;
  cleanup.push(() => stopPid(bus.pid));
  return { dirs, prefix, env };
}

/** The mapped top-level windows of the program: [{id, title}]. */
async function programWindows(env) {
  const tree = await must('xwininfo', ['-root', '-children'], { env });
  const windows = [];
  for (const match of tree.matchAll(/^\s+(0x[0-9a-f]+) "(.*)": \("varnu" "Varnu"\)/gm)) {
    const [, id, title] = match;
    if ((await must('xwininfo', ['-id', id], { env })).includes('IsViewable')) windows.push({ id, title });
  }
  return windows;
}

async function property(env, id, name) {
  return (await must('xprop', ['-id', id, name], { env })).trim();
}

/** Starts the installed program through GIO with `document`, as a file manager would; resolves with its window and pid. */
async function launchInstalled({ prefix, env }, document) {
  await must('gio', ['launch', join(prefix, 'share/applications', DESKTOP_ID), document], { env });
  const [window] = await waitFor(async () => {
    const shown = await programWindows(env);
    return shown.length > 0 ? shown : null;
  }, { what: 'the launched window', timeout: 20_000 });
  const pid = Number((await property(env, window.id, '_NET_WM_PID')).split('=')[1]);
  // Ended before its HOME is removed: its web processes write there as they go.
  cleanup.push(() => stopPidAndWait(pid));
  return { window, pid };
}

const holdsGlDriver = (pid) => /\/(libEGL_mesa|swrast_dri|libLLVM)[^/\s]*\.so/.test(readFileSync(`/proc/${pid}/maps`, 'utf8'));

describe('installed', () => {
  it('is a registered handler of Markdown that GIO starts with the file, and its window has the icon', async () => {
    const { dirs, prefix, env } = await installedDesktop();
    const document = join(dirs.docs, 'notes.md');
    writeFileSync(document, '# Notes\n');

    const handlers = await must('gio', ['mime', 'text/markdown'], { env });
    expect(handlers).toMatch(new RegExp(`Registered applications:\\n(\\t.*\\n)*\\t${DESKTOP_ID}\\n`));

    const { window } = await launchInstalled({ prefix, env }, document);

    expect(window.title).toBe('notes.md');
    expect(await property(env, window.id, '_GTK_APPLICATION_ID')).toBe('_GTK_APPLICATION_ID(UTF8_STRING) = "com.tevrin.varnu"');
    // The icon at the sizes task bars and switchers draw.
    const icons = (await property(env, window.id, '_NET_WM_ICON')).match(/Icon \(\d+ x \d+\)/g);
    expect(icons).toEqual(['16 x 16', '32 x 32', '48 x 48', '64 x 64', '128 x 128'].map((size) => `Icon (${size})`));
  });

  // Rendering is then in software, in the web process; the program's own process has no use for GL.
  // (Started by WebDriver for automation, it loads GL for its own reasons, so this start is GIO's.)
  it.skipIf(renderNodePresent())('keeps the GL driver out of its own process on a machine without a GPU render node', async () => {
    const desktop = await installedDesktop();
    const document = join(desktop.dirs.docs, 'notes.md');
    writeFileSync(document, '# Notes\n');
    const { pid } = await launchInstalled(desktop, document);
    const [, ...engine] = processFamily(pid);
    expect(holdsGlDriver(pid)).toBe(false);
    // Without this the first check would also pass if no process had loaded the driver yet.
    expect(engine.some(holdsGlDriver)).toBe(true);
  });
});
