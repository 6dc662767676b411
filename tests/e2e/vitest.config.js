import { defineConfig } from 'vitest/config';

// Real-program tests: one program at a time on a shared virtual display and
// WebDriver service, each program on a private session bus and HOME.
export default defineConfig({
  test: {
    root: new URL('../..', import.meta.url).pathname,
    include: ['tests/e2e/**/*.test.js'],
    environment: 'node',
    globalSetup: ['tests/e2e/harness/global-setup.js'],
    fileParallelism: false,
    maxConcurrency: 1,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    retry: 0,
  },
});
