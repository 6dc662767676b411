import { applyAppearanceTo, resolveAppearance } from '../shared/appearance.js';
import { blockMarks, captureAnchor, restoreAnchor } from './document_view.js';

/**
 * The reader page's centre of interaction: it keeps this window's settings
 * and environment and re-applies the look without losing the reading place.
 */
export class Controller {
  /**
   * @param {object} d the parts: shell, root, target, view, hint, settings, env, viewportHeight
   */
  constructor(d) {
    this.d = d;
    this.settings = d.settings;
    this.env = d.env;
  }

  applyAppearance() {
    const { root, target, view } = this.d;
    const anchor = captureAnchor(blockMarks(root, target.top), target.top, target.max);
    applyAppearanceTo(
      root.ownerDocument.documentElement,
      resolveAppearance(this.settings, this.env),
      this.settings.fontSize,
    );
    target.top = restoreAnchor(anchor, blockMarks(root, target.top), target.max);
    view.refreshDiagrams();
  }

  /** Takes settings that differ from the current ones; identical ones change nothing. */
  updateSettings(settings) {
    if (JSON.stringify(settings) === JSON.stringify(this.settings)) return;
    this.settings = settings;
    this.applyAppearance();
  }

  /** @param {Partial<{systemDark: boolean, omarchy: object | null}>} part */
  updateEnv(part) {
    this.env = { ...this.env, ...part };
    this.applyAppearance();
  }

  /** Changes this window at once; the host then tells every window. */
  save(settings) {
    this.updateSettings(settings);
    this.d.shell.saveSettings(settings).catch(() => {});
  }
}
