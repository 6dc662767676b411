import { defineConfig } from 'vitest/config';

export default defineConfig({
  test: {
    include: ['tests/ui/**/*.test.js'],
    environment: 'jsdom',
    root: new URL('../..', import.meta.url).pathname,
  },
});
