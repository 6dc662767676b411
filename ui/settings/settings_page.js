// The settings page: five rows of controls over the user's Settings. Every change saves the
// whole record at once; changes made elsewhere (reader windows, the desktop, the Omarchy theme)
// arrive as host events and are shown while the page is open.
import { applyAppearanceTo, resolveAppearance, stepFontSize } from '../shared/appearance.js';

/** @typedef {import('../shared/appearance.js').Settings} Settings */
/** @typedef {import('../shared/appearance.js').Env} Env */

const APPEARANCES = [['light', 'Light'], ['dark', 'Dark']];
const STYLE_LABELS = [['clean', 'Clean'], ['book', 'Book'], ['themed', 'Themed']];
const PALETTE_LABELS = [['tokyo-night', 'Tokyo Night'], ['catppuccin', 'Catppuccin'], ['gruvbox', 'Gruvbox']];
const OMARCHY_OPTION = ['omarchy', 'Follow Omarchy theme'];
const MIN_FONT_SIZE = 12;
const MAX_FONT_SIZE = 28;
// The page itself always reads at this size, whatever the reader's font size.
const PAGE_FONT_SIZE = 15;

export class SettingsPage {
  /**
   * @param {{shell: import('../shared/shell.js').Shell, root: HTMLElement, doc: Document}} deps
   *   `root` is the page's `main#settings`; `doc` is the document the look is applied to.
   */
  constructor({ shell, root, doc }) {
    this.shell = shell;
    this.root = root;
    this.doc = doc;
    /** @type {Settings|null} */
    this.settings = null;
    /** @type {Env} */
    this.env = { systemDark: false, omarchy: null };
    this.controls = null;
  }

  /** Loads the settings and environment one request after another, then builds the rows. */
  async build() {
    const settings = await this.shell.loadSettings();
    const systemDark = await this.shell.systemDark();
    const omarchy = await this.shell.omarchyTheme();
    this.settings = settings;
    this.env = { systemDark, omarchy };
    this.controls = this.createControls();
    this.root.replaceChildren(...this.createRows());
    this.connect();
    this.render();
  }

  createControls() {
    const el = (tag, props = {}) => Object.assign(this.doc.createElement(tag), props);
    const select = (name, options) => {
      const list = el('select', { name });
      list.append(...options.map((option) => this.createOption(option)));
      return list;
    };
    const stepButton = (text, title, delta) => {
      const button = el('button', { type: 'button', textContent: text, title });
      button.dataset.font = delta;
      return button;
    };
    const fontValue = el('span', { className: 'font-value' });
    fontValue.dataset.value = 'fontSize';
    return {
      followSystem: el('input', { type: 'checkbox', name: 'followSystem', className: 'switch' }),
      appearance: select('appearance', APPEARANCES),
      style: select('style', STYLE_LABELS),
      colours: select('themedColors', PALETTE_LABELS),
      minus: stepButton('\u2212', 'Smaller', '-1'),
      fontValue,
      plus: stepButton('+', 'Larger', '1'),
    };
  }

  createOption([value, label]) {
    return Object.assign(this.doc.createElement('option'), { value, textContent: label });
  }

  createRows() {
    const c = this.controls;
    const stepper = this.doc.createElement('span');
    stepper.className = 'stepper';
    stepper.append(c.minus, c.fontValue, c.plus);
    const heading = this.doc.createElement('h1');
    heading.textContent = 'Settings';
    const rows = [
      ['Follow system light/dark', c.followSystem, 'followSystem'],
      ['Appearance', c.appearance, 'appearance'],
      ['Style', c.style, 'style'],
      ['Themed colors', c.colours, 'palette'],
      ['Font size', stepper, 'fontSize'],
    ].map(([text, control, field]) => {
      const row = this.doc.createElement('label');
      row.className = 'row';
      row.dataset.field = field;
      const label = this.doc.createElement('span');
      label.className = 'row-label';
      label.textContent = text;
      row.append(label, control);
      return row;
    });
    this.coloursRow = rows[3];
    return [heading, ...rows];
  }

  connect() {
    const c = this.controls;
    const onChange = (control, change) =>
      control.addEventListener('change', () => this.commit({ ...this.settings, ...change(control.value) }));
    c.followSystem.addEventListener('change', () =>
      this.commit({ ...this.settings, followSystem: c.followSystem.checked }));
    onChange(c.appearance, (appearance) => ({ appearance }));
    onChange(c.style, (style) => ({ style }));
    onChange(c.colours, (value) =>
      value === OMARCHY_OPTION[0] ? { themedSource: 'omarchy' } : { themedSource: 'fixed', palette: value });
    for (const button of [c.minus, c.plus]) {
      button.addEventListener('click', () =>
        this.commit(stepFontSize(this.settings, Number(button.dataset.font))));
    }
    this.shell.onSettingsChanged((settings) => {
      this.settings = settings;
      this.render();
    });
    this.shell.onSystemDarkChanged((systemDark) => this.updateEnv({ systemDark }));
    this.shell.onOmarchyThemeChanged((omarchy) => this.updateEnv({ omarchy }));
  }

  updateEnv(change) {
    this.env = { ...this.env, ...change };
    this.render();
  }

  /** @param {Settings} settings */
  commit(settings) {
    this.settings = settings;
    this.render();
    // A failed save is not reported: the controls keep the new value, and the next broadcast
    // from the host sets them again.
    this.shell.saveSettings(settings).catch(() => {});
  }

  render() {
    const { settings, env } = this;
    const c = this.controls;
    c.followSystem.checked = settings.followSystem;
    c.appearance.value = settings.appearance;
    c.appearance.disabled = settings.followSystem;
    c.style.value = settings.style;
    this.renderColours();
    c.fontValue.textContent = String(settings.fontSize);
    c.minus.disabled = settings.fontSize <= MIN_FONT_SIZE;
    c.plus.disabled = settings.fontSize >= MAX_FONT_SIZE;
    applyAppearanceTo(this.doc.documentElement, resolveAppearance(settings, env), PAGE_FONT_SIZE);
  }

  renderColours() {
    const list = this.controls.colours;
    const themePresent = Boolean(this.env.omarchy);
    const omarchyOption = list.querySelector(`option[value="${OMARCHY_OPTION[0]}"]`);
    if (themePresent && !omarchyOption) list.prepend(this.createOption(OMARCHY_OPTION));
    if (!themePresent) omarchyOption?.remove();
    this.coloursRow.dataset.field = themePresent ? 'themedSource' : 'palette';
    list.value =
      themePresent && this.settings.themedSource === 'omarchy' ? OMARCHY_OPTION[0] : this.settings.palette;
  }
}

/** Escape, or "w" with Meta or Ctrl on every platform, closes the window. */
export function installCloseKeys(win, shell) {
  win.addEventListener('keydown', (event) => {
    if (event.key === 'Escape' || (event.key === 'w' && (event.metaKey || event.ctrlKey))) shell.close();
  });
}
