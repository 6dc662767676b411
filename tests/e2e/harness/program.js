// One run of the real program for one test: a private session bus, a fresh
// HOME with XDG directories, and the program started by WebKitWebDriver.
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join, resolve } from 'node:path';
import { createInterface } from 'node:readline';
import { processFamily, run, stopPid, waitFor, waitUntilEnded } from './processes.js';
import { WebDriverSession } from './webdriver.js';

const repoRoot = resolve(import.meta.dirname, '../../..');
export const binary = process.env.VARNU_BINARY ?? join(repoRoot, 'build/varnu');

// Variables of the developer's desktop that would change the program's behaviour.
export const CLEARED = ['HYPRLAND_INSTANCE_SIGNATURE', 'VARNU_SHOW_FPS', 'VARNU_WEBKIT_WORKAROUNDS',
  'WAYLAND_DISPLAY', 'XDG_CONFIG_HOME', 'XDG_STATE_HOME'];

/** Whether the machine has a GPU render node; without one the program renders in software. */
export function renderNodePresent() {
  return existsSync('/dev/dri') && readdirSync('/dev/dri').some((name) => name.startsWith('renderD'));
}

// Services the bus starts (dconf-service) inherit its environment, so it
// gets the test's HOME and XDG directories. The bus stays a child of its
// starter, whose id is known from the start: a forked one is known only from
// what it prints, and a daemon whose id went missing outlived its test.
export function startBus(env) {
  return new Promise((resolve, reject) => {
    // Its log is not kept: a pipe nobody reads would stop it once full.
    const bus = spawn('dbus-daemon', ['--session', '--nofork', '--print-address=1'], { env, stdio: ['ignore', 'pipe', 'ignore'] });
    bus.once('error', reject);
    bus.once('exit', (code, signal) => reject(new Error(`dbus-daemon ended before its address (${signal ?? `exit ${code}`})`)));
    createInterface({ input: bus.stdout }).once('line', (address) => {
      // It prints nothing more; the test need not wait for its output to end.
      bus.stdout.destroy();
      resolve({ address, pid: bus.pid });
    });
  });
}

export function makeDirs() {
  const root = mkdtempSync(join(tmpdir(), 'varnu-e2e-'));
  const dirs = {
    root,
    home: join(root, 'home'),
    docs: join(root, 'docs'),
    runtime: join(root, 'run'),
  };
  for (const dir of Object.values(dirs)) mkdirSync(dir, { recursive: true });
  chmodSync(dirs.runtime, 0o700);
  return dirs;
}

/**
 * @param {object} [options]
 * @param {Record<string, string>} [options.files] documents to write under docs/ first
 * @param {(dirs: object) => string[]} [options.args] the program's arguments
 * @param {Record<string, string|null>} [options.env] extra variables; null unsets one
 * @param {(dirs: object) => string} [options.cwd] the program's working directory
 * @param {(dirs: object) => void} [options.prepare] runs before the start (settings, themes…)
 * @param {{display: string, driverUrl: string}} services the display and WebDriver service
 */
export async function launchWith(services, { files = {}, args = () => [], env = {}, cwd, prepare } = {}) {
  const dirs = makeDirs();
  for (const [name, content] of Object.entries(files)) {
    const path = join(dirs.docs, name);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, content);
  }
  prepare?.(dirs);
  const desktop = {
    HOME: dirs.home,
    XDG_CONFIG_HOME: join(dirs.home, '.config'),
    XDG_DATA_HOME: join(dirs.home, '.local/share'),
    XDG_CACHE_HOME: join(dirs.home, '.cache'),
    XDG_RUNTIME_DIR: dirs.runtime,
    DISPLAY: services.display,
    NO_AT_BRIDGE: '1',
    // Every program starts with a fresh HOME, where a shader cache buys nothing.
    MESA_SHADER_CACHE_DISABLE: 'true',
  };
  const bus = await startBus({ ...process.env, ...desktop });
  const variables = { ...desktop, DBUS_SESSION_BUS_ADDRESS: bus.address, ...env };
  const program = new Program(dirs, bus, variables);
  const envArgs = ['-C', cwd ? cwd(dirs) : dirs.docs];
  for (const name of CLEARED) if (!(name in env)) envArgs.push('-u', name);
  for (const [name, value] of Object.entries(variables)) {
    if (value === null) envArgs.push('-u', name);
    else envArgs.push(`${name}=${value}`);
  }
  try {
    program.session = await WebDriverSession.create(services.driverUrl, {
      'webkitgtk:browserOptions': {
        binary: '/usr/bin/env',
        args: [...envArgs, binary, '--automation', ...args(dirs)],
      },
    });
    await program.waitForPage();
  } catch (error) {
    await program.close();
    throw error;
  }
  return program;
}

export class Program {
  constructor(dirs, bus, env) {
    this.dirs = dirs;
    this.bus = bus;
    /** The environment of the program, for clients started by a test. */
    this.env = Object.fromEntries(Object.entries({ ...process.env, ...env }).filter(([, v]) => v !== null));
    this.session = null;
    this.cleanups = [];
  }

  /** Runs `cleanup` when the program is closed (helpers it started). */
  onClose(cleanup) {
    this.cleanups.push(cleanup);
  }

  path(name) {
    return join(this.dirs.docs, name);
  }

  write(name, content) {
    const path = this.path(name);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, content);
    return path;
  }

  /** Runs `fn` in the current page with JSON arguments; returns its JSON result. */
  async execute(fn, ...args) {
    return this.session.execute(`return (${fn}).apply(null, arguments);`, args);
  }

  /** Like execute, for an async function or one returning a promise; a rejection becomes {error}. */
  async evaluate(fn, ...args) {
    const script = `const done = arguments[arguments.length - 1];
      Promise.resolve().then(() => (${fn}).apply(null, Array.from(arguments).slice(0, -1)))
        .then((ok) => done({ ok: ok === undefined ? null : ok }),
              (error) => done({ error: typeof error === 'string' ? error : String(error?.message ?? error) }));`;
    return this.session.executeAsync(script, args);
  }

  /** A bridge command from the current page: {ok} or {error}. */
  invoke(command, args = {}) {
    return this.evaluate((c, a) => window.__VARNU_HOST__.invoke(c, a), command, args);
  }

  async waitForPage() {
    await waitFor(
      async () => {
        try {
          return await this.execute(() => document.readyState === 'complete' && !!window.__VARNU_HOST__);
        } catch {
          return false;
        }
      },
      { what: 'the page to load' },
    );
  }

  /** Waits until the reader has shown its window (after the first render). */
  waitForShown() {
    return waitFor(async () => {
      const windows = await this.xWindows();
      return windows.length > 0 && windows.every((w) => w.mapped);
    }, { what: 'the window shown' });
  }

  handles() {
    return this.session.handles();
  }

  async switchTo(handle) {
    await this.session.switchTo(handle);
    await this.waitForPage();
  }

  /** Waits until `count` windows exist; returns their handles. */
  waitForHandles(count, timeout = 10_000) {
    return waitFor(async () => {
      const handles = await this.handles();
      return handles.length === count ? handles : null;
    }, { timeout, what: `${count} windows` });
  }

  /** Switches to the reader window showing `file` (null: an empty one). */
  async switchToFile(file) {
    for (const handle of await this.handles()) {
      await this.switchTo(handle);
      if ((await this.execute(() => window.__VARNU_FILE__ ?? null)) === file) return handle;
    }
    throw new Error(`no window shows ${file}`);
  }

  /** Presses keys in the current window, e.g. pressKeys('j', 'j') or pressKeys('\uE009o'). */
  async pressKeys(...keys) {
    const actions = [];
    for (const key of keys) actions.push({ type: 'keyDown', value: key }, { type: 'keyUp', value: key });
    await this.session.actions([{ type: 'key', id: 'keyboard', actions }]);
  }

  /** Presses `key` with modifiers held, e.g. pressChord(['\uE009'], '=') for Ctrl+=. */
  async pressChord(modifiers, key) {
    const actions = [
      ...modifiers.map((value) => ({ type: 'keyDown', value })),
      { type: 'keyDown', value: key },
      { type: 'keyUp', value: key },
      ...modifiers.map((value) => ({ type: 'keyUp', value })),
    ];
    await this.session.actions([{ type: 'key', id: 'keyboard', actions }]);
  }

  /** The program's top-level X windows: {id, title, mapped}. */
  async xWindows() {
    const { stdout } = await run('xwininfo', ['-root', '-children'], { env: this.env });
    const windows = [];
    for (const line of stdout.split('\n')) {
      const match = line.match(/^\s+(0x[0-9a-f]+) "(.*)": \("varnu" "Varnu"\)\s+(\d+)x(\d+)/);
      if (!match) continue;
      const [, id, title, width, height] = match;
      // GDK's client leader is a 10x10 window that is never mapped.
      if (width === '10' && height === '10' && title === 'varnu') continue;
      const info = await run('xwininfo', ['-id', id], { env: this.env });
      windows.push({ id, title, mapped: info.stdout.includes('IsViewable') });
    }
    return windows;
  }

  async titles() {
    return (await this.xWindows()).map((w) => w.title).sort();
  }

  /** Starts the program again on the same bus, as a second start would. */
  secondStart(args, options = {}) {
    return run(binary, args, { env: this.env, cwd: options.cwd ?? this.dirs.docs });
  }

  /** The processes of the program and of its web engine, read from its windows while it runs. */
  async processes() {
    const family = new Set();
    for (const { id } of await this.xWindows()) {
      const { stdout } = await run('xprop', ['-id', id, '_NET_WM_PID'], { env: this.env });
      const pid = Number(stdout.split('=')[1]);
      if (pid > 0) for (const member of processFamily(pid)) family.add(member);
    }
    return [...family];
  }

  async close() {
    const family = this.session ? await this.processes().catch(() => []) : [];
    // A session that cannot be ended (its driver gone or hung) still leaves the bus and files to clean up.
    await this.session?.delete().catch(() => {});
    this.session = null;
    let left = [];
    try {
      await waitFor(async () => (left = await this.xWindows()).length === 0, { what: 'the program to end' });
      // Its web engine's processes may still be writing into HOME as they end.
      await waitUntilEnded(family);
    } catch {
      // Reported once everything else is cleaned up.
    }
    for (const cleanup of this.cleanups.splice(0)) await cleanup();
    stopPid(this.bus.pid);
    rmSync(this.dirs.root, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
    if (left.length > 0) {
      throw new Error(`windows left open at the end of the test: ${left.map((w) => JSON.stringify(w.title)).join(', ')}`);
    }
  }
}
