import { beforeEach, describe, expect, it, vi } from 'vitest';
import { installCloseKeys, SettingsPage } from '../../ui/settings/settings_page.js';

const STORED = { followSystem: false, appearance: 'dark', style: 'themed', themedSource: 'omarchy', palette: 'gruvbox', fontSize: 17 };
const THEME = { background: '#101010', foreground: '#eeeeee', normal: Array(8).fill('#336699'), bright: Array(8).fill('#999999'), light: false };

/** A Shell whose host events the test fires with `emit`. */
function fakeShell({ settings = STORED, systemDark = false, omarchy = null } = {}) {
  const listeners = {};
  const on = (name) => (callback) => {
    listeners[name] = callback;
    return () => {};
  };
  return {
    loadSettings: vi.fn(() => Promise.resolve({ ...settings })),
    systemDark: vi.fn(() => Promise.resolve(systemDark)),
    omarchyTheme: vi.fn(() => Promise.resolve(omarchy)),
    saveSettings: vi.fn(() => Promise.resolve(null)),
    onSettingsChanged: on('settings'),
    onSystemDarkChanged: on('systemDark'),
    onOmarchyThemeChanged: on('omarchy'),
    close: vi.fn(() => Promise.resolve()),
    emit: (name, payload) => listeners[name](payload),
  };
}

async function openPage(options) {
  const shell = fakeShell(options);
  const root = document.createElement('main');
  root.id = 'settings';
  document.body.replaceChildren(root);
  const page = new SettingsPage({ shell, root, doc: document });
  await page.build();
  const $ = (selector) => root.querySelector(selector);
  return { shell, page, root, $ };
}

function choose(select, value) {
  select.value = value;
  select.dispatchEvent(new Event('change'));
}

const options = (select) => [...select.options].map((o) => [o.value, o.textContent]);
const root = () => document.documentElement;

beforeEach(() => {
  root().removeAttribute('data-style');
  root().removeAttribute('style');
});

describe('SettingsPage structure', () => {
  it('shows the heading and the five labelled rows with their controls', async () => {
    const { root: main, $ } = await openPage();
    expect(main.firstElementChild.outerHTML).toBe('<h1>Settings</h1>');
    const rows = [...main.querySelectorAll('label.row')].map((row) => [
      row.dataset.field,
      row.querySelector('.row-label').textContent,
      row.children[1].tagName.toLowerCase(),
    ]);
    expect(rows).toEqual([
      ['followSystem', 'Follow system light/dark', 'input'],
      ['appearance', 'Appearance', 'select'],
      ['style', 'Style', 'select'],
      ['palette', 'Themed colors', 'select'],
      ['fontSize', 'Font size', 'span'],
    ]);
    expect($('input.switch').type).toBe('checkbox');
    expect($('input.switch').name).toBe('followSystem');
    expect(options($('select[name=appearance]'))).toEqual([['light', 'Light'], ['dark', 'Dark']]);
    expect(options($('select[name=style]'))).toEqual([['clean', 'Clean'], ['book', 'Book'], ['themed', 'Themed']]);
    expect(options($('select[name=themedColors]'))).toEqual([['tokyo-night', 'Tokyo Night'], ['catppuccin', 'Catppuccin'], ['gruvbox', 'Gruvbox']]);
    const stepper = [...$('.stepper').children].map((el) => [el.tagName.toLowerCase(), el.textContent, el.title, el.dataset.font ?? el.dataset.value]);
    expect(stepper).toEqual([['button', '\u2212', 'Smaller', '-1'], ['span', '17', '', 'fontSize'], ['button', '+', 'Larger', '1']]);
    expect($('.stepper button').type).toBe('button');
  });

  it('asks the host one request after another and stays empty when one fails', async () => {
    const shell = fakeShell();
    shell.systemDark.mockReturnValue(Promise.reject(new Error('no bus')));
    const main = document.createElement('main');
    const page = new SettingsPage({ shell, root: main, doc: document });
    const built = page.build();
    expect(shell.systemDark).not.toHaveBeenCalled();
    await expect(built).rejects.toThrow('no bus');
    expect(shell.omarchyTheme).not.toHaveBeenCalled();
    expect(main.childElementCount).toBe(0);
  });

  it('styles the page like the settings, but always at 15 px', async () => {
    await openPage({ settings: { ...STORED, style: 'book', fontSize: 24 } });
    expect(root().dataset.style).toBe('book');
    expect(root().dataset.variant).toBe('dark');
    expect(root().style.getPropertyValue('--font-size')).toBe('15px');
  });
});

describe('SettingsPage appearance', () => {
  it('disables Appearance while following the system but keeps the stored value', async () => {
    const { shell, $ } = await openPage({ settings: { ...STORED, style: 'clean', followSystem: true }, systemDark: false });
    const appearance = $('select[name=appearance]');
    expect([appearance.disabled, appearance.value, root().dataset.variant]).toEqual([true, 'dark', 'light']);
    const toggle = $('input.switch');
    toggle.checked = false;
    toggle.dispatchEvent(new Event('change'));
    expect([appearance.disabled, root().dataset.variant]).toEqual([false, 'dark']);
    expect(shell.saveSettings).toHaveBeenCalledWith({ ...STORED, style: 'clean', followSystem: false });
  });

  it('follows the desktop dark preference while it is open', async () => {
    const { shell } = await openPage({ settings: { ...STORED, style: 'clean', followSystem: true } });
    shell.emit('systemDark', true);
    expect(root().dataset.variant).toBe('dark');
    expect(shell.saveSettings).not.toHaveBeenCalled();
  });

  it('offers "Follow Omarchy theme" first only while a theme is present', async () => {
    const { shell, $ } = await openPage();
    const colours = $('select[name=themedColors]');
    const row = colours.closest('label');
    expect([colours.value, row.dataset.field, colours.options.length]).toEqual(['gruvbox', 'palette', 3]);
    shell.emit('omarchy', THEME);
    expect(options(colours)[0]).toEqual(['omarchy', 'Follow Omarchy theme']);
    expect([colours.value, row.dataset.field, colours.options.length]).toEqual(['omarchy', 'themedSource', 4]);
    expect(root().style.getPropertyValue('--bg')).toBe('#101010');
    shell.emit('omarchy', null);
    expect([colours.value, row.dataset.field, colours.options.length]).toEqual(['gruvbox', 'palette', 3]);
    expect(shell.saveSettings).not.toHaveBeenCalled();
  });

  it.each([
    ['a palette sets the source to fixed', 'catppuccin', { themedSource: 'fixed', palette: 'catppuccin' }],
    ['"Follow Omarchy theme" keeps the stored palette', 'omarchy', { themedSource: 'omarchy', palette: 'tokyo-night' }],
  ])('choosing %s', async (_, value, expected) => {
    const { shell, $ } = await openPage({ settings: { ...STORED, themedSource: 'fixed', palette: 'tokyo-night' }, omarchy: THEME });
    choose($('select[name=themedColors]'), value);
    expect(shell.saveSettings).toHaveBeenCalledWith({ ...STORED, ...expected });
  });

  it('saves the chosen style and restyles the page', async () => {
    const { shell, $ } = await openPage();
    choose($('select[name=style]'), 'clean');
    expect(shell.saveSettings).toHaveBeenCalledWith({ ...STORED, style: 'clean' });
    expect(root().dataset.style).toBe('clean');
  });

  it('keeps the new value when a save fails', async () => {
    const { shell, $ } = await openPage();
    shell.saveSettings.mockReturnValue(Promise.reject(new Error('disk full')));
    choose($('select[name=style]'), 'book');
    await Promise.resolve();
    expect($('select[name=style]').value).toBe('book');
  });

  it('shows a settings-changed broadcast without saving it', async () => {
    const { shell, $ } = await openPage();
    shell.emit('settings', { ...STORED, style: 'book', fontSize: 20 });
    expect([$('select[name=style]').value, $('.font-value').textContent, root().dataset.style]).toEqual(['book', '20', 'book']);
    expect(shell.saveSettings).not.toHaveBeenCalled();
  });
});

describe('SettingsPage font size', () => {
  const stepper = ($) => {
    const [minus, value, plus] = $('.stepper').children;
    return { minus, value, plus };
  };

  it.each([
    [12, [true, false]],
    [13, [false, false]],
    [28, [false, true]],
    [300, [false, true]],
  ])('at %i the buttons are disabled as %j', async (fontSize, disabled) => {
    const { $ } = await openPage({ settings: { ...STORED, fontSize } });
    const { minus, value, plus } = stepper($);
    expect(value.textContent).toBe(String(fontSize));
    expect([minus.disabled, plus.disabled]).toEqual(disabled);
  });

  it('brings a stored size above the range back to 28 with one press of minus', async () => {
    const { shell, $ } = await openPage({ settings: { ...STORED, fontSize: 300 } });
    const { minus, value } = stepper($);
    minus.click();
    expect(value.textContent).toBe('28');
    expect(shell.saveSettings).toHaveBeenCalledWith({ ...STORED, fontSize: 28 });
  });

  it('plus steps by one', async () => {
    const { shell, $ } = await openPage();
    stepper($).plus.click();
    expect(shell.saveSettings).toHaveBeenCalledWith({ ...STORED, fontSize: 18 });
  });
});

describe('installCloseKeys', () => {
  it.each([
    [{ key: 'Escape' }, true],
    [{ key: 'w', ctrlKey: true }, true],
    [{ key: 'w', metaKey: true }, true],
    [{ key: 'W', ctrlKey: true, shiftKey: true }, false],
    [{ key: 'w' }, false],
  ])('%j closes: %s', (init, closes) => {
    const win = new EventTarget();
    const shell = { close: vi.fn() };
    installCloseKeys(win, shell);
    win.dispatchEvent(new KeyboardEvent('keydown', init));
    expect(shell.close).toHaveBeenCalledTimes(closes ? 1 : 0);
  });
});
