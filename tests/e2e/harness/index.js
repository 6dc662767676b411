export { launch, binary } from './program.js';
export { run, waitFor } from './processes.js';
