// The Markdown engine for the varnu-opening helper (ui/opening_engine), built
// into a folder of its own, not the pages': one classic script with every
// lazy chunk (math, the languages) inlined, since that engine loads no modules.
import { resolve } from 'node:path';
import { defineConfig } from 'vite';

export default defineConfig({
  publicDir: false,
  logLevel: 'warn',
  build: {
    target: 'es2022',
    reportCompressedSize: false,
    lib: {
      entry: resolve(import.meta.dirname, 'ui/opening_engine/opening_engine.js'),
      formats: ['iife'],
      name: 'openingEngine',
      fileName: () => 'opening_engine.js',
    },
  },
});
