import { Controller } from './controller.js';
import { DocumentView } from './document_view.js';
import { Hint } from './hint.js';

/**
 * Builds the reader from its parts, applies the look once and follows the
 * host's events.
 * @param {object} options
 * @param {import('../shared/shell.js').Shell} options.shell
 * @param {Element} options.root the element that holds the rendered document
 * @param {Element} options.overlayParent where overlays are appended
 * @param {import('./scroll_target.js').ScrollTarget} options.target
 * @param {object} options.settings
 * @param {{systemDark: boolean, omarchy: object | null}} options.env
 * @param {boolean} options.reducedMotion
 * @param {() => number} options.viewportHeight
 */
export function mountReader({ shell, root, overlayParent, target, settings, env, viewportHeight }) {
  const view = new DocumentView(shell, root, target);
  const hint = new Hint(overlayParent);
  const controller = new Controller({ shell, root, target, view, hint, settings, env, viewportHeight });
  controller.applyAppearance();

  // A reload that fails keeps what is shown; the next change tries again.
  shell.onFileChanged(() => view.reload().catch(() => {}));
  shell.onSettingsChanged((next) => controller.updateSettings(next));
  shell.onSystemDarkChanged((systemDark) => controller.updateEnv({ systemDark }));
  shell.onOmarchyThemeChanged((omarchy) => controller.updateEnv({ omarchy }));
  return { controller, view, hint };
}
