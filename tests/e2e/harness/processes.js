// Child processes of the test run. Each is ended by its own process id,
// never by name.
import { spawn } from 'node:child_process';
import { readFileSync, readdirSync } from 'node:fs';
import { createServer } from 'node:net';

export function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.unref();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

export function stopProcess(child, signal = 'SIGTERM') {
  if (!child || child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  return new Promise((resolve) => {
    const timer = setTimeout(() => child.kill('SIGKILL'), 3000);
    child.once('exit', () => {
      clearTimeout(timer);
      resolve();
    });
    child.kill(signal);
  });
}

export function stopPid(pid) {
  try {
    process.kill(pid, 'SIGTERM');
  } catch {
    // already gone
  }
}

/** The process ids of `pid`'s descendants, read from /proc (none once it is gone). */
function descendants(pid) {
  const found = [];
  const pending = [pid];
  while (pending.length > 0) {
    const parent = pending.pop();
    let tasks = [];
    try {
      tasks = readdirSync(`/proc/${parent}/task`);
    } catch {
      continue;
    }
    for (const task of tasks) {
      let children = '';
      try {
        children = readFileSync(`/proc/${parent}/task/${task}/children`, 'utf8');
      } catch {
        continue;
      }
      for (const child of children.split(' ').filter(Boolean).map(Number)) {
        found.push(child);
        pending.push(child);
      }
    }
  }
  return found;
}

/** Whether `pid` still runs (a zombie has ended: it writes nothing more). */
function running(pid) {
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
    return stat.slice(stat.lastIndexOf(')') + 2, stat.lastIndexOf(')') + 3) !== 'Z';
  } catch {
    return false;
  }
}

/** `pid` and the processes it started, while they run (read before it ends: then they are orphans). */
export function processFamily(pid) {
  return [pid, ...descendants(pid)];
}

/** Waits until every process of `family` has ended. */
export function waitUntilEnded(family, timeout = 10_000) {
  return waitFor(() => !family.some(running), { timeout, what: `processes ${family.join(', ')} to end` });
}

/**
 * Stops the process `pid` that a test started and waits until it and the
 * helpers it had started (the web engine's processes) have ended, so that
 * nothing still writes into the directories the test removes next.
 */
export async function stopPidAndWait(pid) {
  const family = processFamily(pid);
  stopPid(pid);
  await waitUntilEnded(family);
}

/** Runs a command to its end; resolves with {code, stdout, stderr}. */
export function run(command, args, options = {}) {
  return new Promise((resolve, reject) => {
    const child = spawn(command, args, { ...options, stdio: ['ignore', 'pipe', 'pipe'] });
    let stdout = '';
    let stderr = '';
    child.stdout.on('data', (chunk) => (stdout += chunk));
    child.stderr.on('data', (chunk) => (stderr += chunk));
    child.on('error', reject);
    child.on('exit', (code, signal) => resolve({ code, signal, stdout, stderr }));
  });
}

/** Polls `probe` until it returns a truthy value or the time is up. */
export async function waitFor(probe, { timeout = 10_000, interval = 50, what = 'condition' } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const value = await probe();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await new Promise((r) => setTimeout(r, interval));
  }
}
