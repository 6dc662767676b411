// The Markdown engine for the host (ui/opening_engine), built after the pages
// into the same folder: one classic script with every lazy chunk (math, the
// languages) inlined, since the host's engine loads no modules.
import { resolve } from 'node:path';
import { defineConfig } from 'vite';

export default defineConfig({
  publicDir: false,
  logLevel: 'warn',
  build: {
    target: 'es2022',
    emptyOutDir: false,
    reportCompressedSize: false,
    lib: {
      entry: resolve(import.meta.dirname, 'ui/opening_engine/opening_engine.js'),
      formats: ['iife'],
      name: 'openingEngine',
      fileName: () => 'opening_engine.js',
    },
  },
});
