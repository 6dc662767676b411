// What real-program tests use.
import { inject } from 'vitest';
import { launchWith } from './program.js';

export { binary } from './program.js';
export { run, waitFor } from './processes.js';

/** Starts the program for one test; see launchWith for the options. */
export function launch(options) {
  return launchWith({ display: inject('display'), driverUrl: inject('driverUrl') }, options);
}
