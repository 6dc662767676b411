import { resolve } from 'node:path';
import { defineConfig } from 'vite';

const ui = resolve(import.meta.dirname, 'ui');

/**
 * Puts what the parse worker's entry imports statically in a chunk of its
 * own, so the entry chunk holds the entry alone. Otherwise code the entry
 * shares with a lazy chunk (math) stays in the entry chunk, the lazy chunk
 * imports it from there, and WebKit evaluates a worker's entry module again
 * when a chunk imports it: a second message listener, and every document
 * rendered twice into the same reply stream.
 */
function workerEngineChunk(id, { getModuleIds, getModuleInfo }) {
  const info = getModuleInfo(id);
  if (info.isEntry) return undefined;
  const entries = [...getModuleIds()].filter((moduleId) => getModuleInfo(moduleId).isEntry);
  const statics = new Set();
  const visit = (moduleId) => {
    if (statics.has(moduleId)) return;
    statics.add(moduleId);
    getModuleInfo(moduleId).importedIds.forEach(visit);
  };
  entries.forEach(visit);
  return statics.has(id) ? 'parse_engine' : undefined;
}

/** A build of the pages named in `input` (name → HTML path under ui/), with `build` options added. */
export function pagesBuild(input, build = {}) {
  return defineConfig({
    root: ui,
    base: '/',
    publicDir: false,
    // The parse worker is a module worker, so it can load its lazy chunks (math) too.
    worker: { format: 'es', rollupOptions: { output: { manualChunks: workerEngineChunk } } },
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

// The diagram page is built on its own (vite.diagram_page.config.js).
export default pagesBuild({ reader: 'reader/index.html', settings: 'settings/settings.html' });
