import { ChangeMarks } from './change_marks.js';
import { Controller } from './controller.js';
import { DocumentView } from './document_view.js';
import { Hint } from './hint.js';
import { Keymap } from './keymap.js';
import { HintPicker } from './link_hints.js';
import { Outline } from './outline.js';
import { Scroller } from './scroller.js';
import { SearchBar, SearchEngine } from './search.js';

// A search match comes to rest this far above the middle of the window
// (less the 24 px clearance of topOf).
const MATCH_LIFT = 40;

/**
 * Builds the reader from its parts, applies the look once and follows the
 * host's events.
 * @param {object} options
 * @param {import('../shared/shell.js').Shell} options.shell
 * @param {Element} options.root the element that holds the rendered document
 * @param {Element} options.overlayParent where the search bar, outline, hints and change marks go
 * @param {import('./scroll_target.js').ScrollTarget} options.target
 * @param {{render(text: string): AsyncIterable<import('./render/slices.js').Slice>}} options.slices
 * @param {object} options.settings
 * @param {{systemDark: boolean, omarchy: object | null}} options.env
 * @param {boolean} options.reducedMotion
 * @param {() => number} options.viewportHeight
 * @param {() => number} options.viewportWidth
 * @param {import('./reader_activity.js').ReaderActivity} [options.activity] whether the reader has left the view at rest
 */
export function mountReader({
  shell,
  root,
  overlayParent,
  target,
  slices,
  settings,
  env,
  reducedMotion,
  viewportHeight,
  viewportWidth,
  activity,
}) {
  const view = new DocumentView(shell, root, target, slices, { activity });
  const scroller = new Scroller(target, { reducedMotion });
  const search = new SearchBar(overlayParent, new SearchEngine(root), (match) => {
    scroller.scrollTo(view.goalOf(match, (top) => Math.max(0, top - viewportHeight() / 2 + MATCH_LIFT)));
  });
  const outline = new Outline(overlayParent, (heading) => scroller.scrollTo(view.goalOf(heading.el)));
  const hint = new Hint(overlayParent);
  const hints = new HintPicker(overlayParent);
  const marks = new ChangeMarks(overlayParent, root, target);

  view.onReplace = (isNewDocument) => {
    outline.close();
    hints.close();
    // Marks show what the latest reload changed; the reload sets them anew.
    marks.clear();
    if (isNewDocument) {
      scroller.cancel();
      search.close();
    }
  };
  view.onRender = () => {
    search.rerun();
    marks.draw();
  };
  view.onChanges = (changes, blocks) => marks.show(changes, blocks);
  view.onShift = (delta) => scroller.shiftBy(delta);

  const keymap = new Keymap({ mod: shell.platform === 'macos' ? 'meta' : 'ctrl' });
  const controller = new Controller({
    shell,
    root,
    target,
    view,
    scroller,
    keymap,
    search,
    outline,
    hint,
    hints,
    marks,
    settings,
    env,
    viewportHeight,
    viewportWidth,
  });
  controller.applyAppearance();

  // A reload that fails keeps what is shown; the next change tries again.
  shell.onFileChanged(() => view.reload().catch(() => {}));
  shell.onFileChanging(() => view.renderAhead());
  shell.onSettingsChanged((next) => controller.updateSettings(next));
  shell.onSystemDarkChanged((systemDark) => controller.updateEnv({ systemDark }));
  shell.onOmarchyThemeChanged((omarchy) => controller.updateEnv({ omarchy }));
  shell.onFileDrop((path) => controller.openDropped(path));
  return { controller, view, scroller, hint };
}
