// The reader page's start-up: builds the reader, shows the first document or
// the welcome state, then the window. The performance marks time it.
import { showEmptyState } from './document_view.js';
import { measureFps } from './fps.js';
import { mountReader } from './mount_reader.js';
import { ReaderActivity } from './reader_activity.js';
import { createScrollTarget } from './scroll_target.js';
import { environmentAtStart } from './start_environment.js';
import { afterNextFrame } from './task_budget.js';

const REDUCED_MOTION = '(prefers-reduced-motion: reduce)';
const POSITION_REST_MS = 400;

/** The page's start-up so far on the wall clock: when it was asked for, then its own marks. */
function startupMarks() {
  const [navigation] = performance.getEntriesByType('navigation');
  const marks = navigation ? { requested: performance.timeOrigin + navigation.fetchStart } : {};
  for (const { name, startTime } of performance.getEntriesByType('mark')) {
    if (name.startsWith('varnu:')) marks[name.slice('varnu:'.length)] ??= performance.timeOrigin + startTime;
  }
  return marks;
}

/**
 * @param {import('../shared/shell.js').Shell} shell
 * @param {import('./render/slice_source.js').WorkerSliceSource} slices the parse worker, already started
 */
export async function start(shell, slices) {
  document.documentElement.classList.toggle('platform-macos', shell.platform === 'macos');
  const root = document.getElementById('content');
  const scrolling = document.scrollingElement;
  const target = createScrollTarget(scrolling);

  performance.mark('varnu:start');
  const activity = new ReaderActivity(window);
  const { settings, systemDark, omarchy } = await environmentAtStart(shell);
  performance.mark('varnu:environment');
  const motion = window.matchMedia(REDUCED_MOTION);
  const { controller, view, scroller, hint } = mountReader({
    shell,
    root,
    overlayParent: document.body,
    target,
    slices,
    settings,
    env: { systemDark, omarchy },
    reducedMotion: motion.matches,
    viewportHeight: () => scrolling.clientHeight,
    viewportWidth: () => scrolling.clientWidth,
    activity,
  });

  motion.addEventListener('change', (event) => {
    scroller.reducedMotion = event.matches;
  });
  window.addEventListener('keydown', (event) => controller.handleKeyDown(event));
  window.addEventListener('keyup', (event) => controller.handleKeyUp(event));
  window.addEventListener('blur', () => controller.blur());
  // Any wheel or pointer input stops an animated scroll.
  window.addEventListener('wheel', () => scroller.cancel(), { passive: true });
  window.addEventListener('pointerdown', () => scroller.cancel(), { passive: true });
  root.addEventListener('click', (event) => controller.handleLinkClick(event));
  // The engine copies only what shows: the parts of the document a selection spans show first.
  document.addEventListener('copy', () => view.showSelection());
  // The reading place is kept for the next opening once scrolling rests, and
  // as the page goes.
  let resting = null;
  window.addEventListener(
    'scroll',
    () => {
      clearTimeout(resting);
      resting = setTimeout(() => controller.rememberPosition(), POSITION_REST_MS);
    },
    { passive: true },
  );
  window.addEventListener('pagehide', () => controller.rememberPosition());

  const dragStrip = document.getElementById('drag-strip');
  dragStrip.addEventListener('mousedown', (event) => {
    if (event.button === 0 && event.detail === 1) shell.startDragging();
  });
  dragStrip.addEventListener('dblclick', () => shell.toggleMaximize());

  const path = shell.initialFile();
  if (path) await view.load(path);
  else showEmptyState(root, shell.platform, shell.initialError() ?? undefined);
  performance.mark('varnu:rendered');
  await shell.show();
  performance.mark('varnu:shown');
  // Reported once the window's first frame is painted, which is timed too.
  afterNextFrame(window).then(() => {
    performance.mark('varnu:painted');
    shell.reportStartup(startupMarks()).catch(() => {});
  });

  if (window.__VARNU_SHOW_FPS__ === true) {
    measureFps().then((fps) => hint.show(`Scrolling animates at ${fps} fps`));
  }
}
