// The virtual display and the WebDriver service, shared by every program of a run.
import { spawn } from 'node:child_process';
import { freePort, stopProcess, waitFor } from './processes.js';

export function startXvfb() {
  return new Promise((resolve, reject) => {
    // Its log is not kept: a pipe nobody reads would stop the server once full.
    // Without -noreset the server resets each time its last client leaves, and
    // refuses the connections that come during the reset.
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1600x1200x24', '-nolisten', 'tcp', '-noreset'], {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    });
    let number = '';
    xvfb.on('error', reject);
    xvfb.on('exit', (code) => reject(new Error(`Xvfb exited with ${code}`)));
    xvfb.stdio[3].on('data', (chunk) => {
      number += chunk;
      if (number.includes('\n')) resolve({ xvfb, display: `:${number.trim()}` });
    });
  });
}

/** Starts Xvfb and WebKitWebDriver; returns {display, driverUrl, stop()}. */
export async function startServices() {
  const { xvfb, display } = await startXvfb();
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`], {
    env: { ...process.env, DISPLAY: display },
    stdio: ['ignore', 'ignore', 'inherit'],
  });
  const driverUrl = `http://127.0.0.1:${port}`;
  await waitFor(
    async () => {
      try {
        return (await fetch(`${driverUrl}/status`)).ok;
      } catch {
        return false;
      }
    },
    { what: 'WebKitWebDriver' },
  );
  return {
    display,
    driverUrl,
    async stop() {
      await stopProcess(driver);
      await stopProcess(xvfb);
    },
  };
}
