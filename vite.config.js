import { resolve } from 'node:path';
import { defineConfig } from 'vite';

const ui = resolve(import.meta.dirname, 'ui');

/** A build of the pages named in `input` (name → HTML path under ui/), with `build` options added. */
export function pagesBuild(input, build = {}) {
  return defineConfig({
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
        input: Object.fromEntries(Object.entries(input).map(([name, page]) => [name, resolve(ui, page)])),
      },
      ...build,
    },
  });
}

// The diagram frame's page is built on its own (vite.diagram_frame.config.js).
export default pagesBuild({ reader: 'reader/index.html', settings: 'settings/settings.html' });
