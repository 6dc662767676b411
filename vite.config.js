import { resolve } from 'node:path';
import { defineConfig } from 'vite';

const ui = resolve(import.meta.dirname, 'ui');

export default defineConfig({
  root: ui,
  base: '/',
  publicDir: false,
  // The parse worker is a module worker, so it can load its lazy chunks (math) too.
  worker: { format: 'es' },
  build: {
    target: 'es2022',
    // The page policy forbids inline scripts, and fonts are served as files.
    modulePreload: { polyfill: false },
    assetsInlineLimit: 0,
    chunkSizeWarningLimit: 4096,
    reportCompressedSize: false,
    rollupOptions: {
      input: {
        reader: resolve(ui, 'reader/index.html'),
        settings: resolve(ui, 'settings/settings.html'),
        diagram_frame: resolve(ui, 'diagram_frame/diagram_frame.html'),
      },
    },
  },
});
