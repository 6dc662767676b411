// Settings, Omarchy theme and desktop dark preference: the broadcasts reach
// every window of the real program.
import { mkdirSync, mkdtempSync, readFileSync, rmSync, symlinkSync, writeFileSync, existsSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { launch, run, waitFor } from './harness/index.js';

let program;
let omarchyHome;
afterEach(async () => {
  await program?.close();
  program = undefined;
  if (omarchyHome) rmSync(omarchyHome, { recursive: true, force: true });
  omarchyHome = undefined;
});

const DEFAULTS = {
  followSystem: true, appearance: 'light', style: 'clean', themedSource: 'omarchy',
  palette: 'tokyo-night', fontSize: 17,
};

/** Starts recording `events` in every open window; returns the window handles. */
async function recordEverywhere(events) {
  const handles = await program.handles();
  for (const handle of handles) {
    await program.switchTo(handle);
    await program.evaluate(async (names) => {
      window.__recorded = [];
      for (const name of names) {
        await window.__VARNU_HOST__.listen(name, (payload) => window.__recorded.push([name, payload]));
      }
    }, events);
  }
  return handles;
}

async function recorded(handle) {
  await program.switchTo(handle);
  return program.execute(() => window.__recorded);
}

/** Waits until every window has recorded `count` events; returns them per window. */
function waitForEverywhere(handles, count, what) {
  return waitFor(async () => {
    const all = [];
    for (const handle of handles) {
      const events = await recorded(handle);
      if (events.length < count) return null;
      all.push(events);
    }
    return all;
  }, { what, timeout: 15_000 });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

describe('settings', () => {
  it('writes the file and sends settings-changed to every window, the saver included', async () => {
    program = await launch({ files: { 'a.md': 'a', 'b.md': 'b' }, args: (d) => [`${d.docs}/a.md`, `${d.docs}/b.md`] });
    await program.waitForHandles(2);
    expect(await program.invoke('open_settings_window')).toEqual({ ok: null });
    const handles = await program.waitForHandles(3);
    await recordEverywhere(['settings-changed']);

    await program.switchToFile(program.path('a.md'));
    expect(await program.invoke('save_settings', { settings: { style: 'book', fontSize: 300, zoom: 2 } }))
      .toEqual({ ok: null });

    const saved = { ...DEFAULTS, style: 'book', fontSize: 300 };
    const perWindow = await waitForEverywhere(handles, 1, 'settings-changed in every window');
    for (const events of perWindow) expect(events).toEqual([['settings-changed', saved]]);
    const file = join(program.dirs.home, '.config/varnu/settings.json');
    expect(readFileSync(file, 'utf8')).toBe(`{
  "followSystem": true,
  "appearance": "light",
  "style": "book",
  "themedSource": "omarchy",
  "palette": "tokyo-night",
  "fontSize": 300
}`);
    expect(existsSync(`${file}.tmp`)).toBe(false);
    expect(await program.invoke('load_settings')).toEqual({ ok: saved });
  });

  it('rejects a bad record without writing or sending anything', async () => {
    program = await launch();
    const [handle] = await recordEverywhere(['settings-changed']);
    expect(await program.invoke('save_settings', { settings: { fontSize: 17.5 } })).toEqual({
      error: 'invalid args `settings` for command `save_settings`: key `fontSize`: invalid type: '
        + 'floating point `17.5`, expected an integer from 0 to 4294967295',
    });
    expect(await program.invoke('save_settings', { settings: { style: 'fancy' } })).toEqual({
      error: 'invalid args `settings` for command `save_settings`: key `style`: unknown variant '
        + '`fancy`, expected one of `clean`, `book`, `themed`',
    });
    await sleep(300);
    expect(await recorded(handle)).toEqual([]);
    expect(existsSync(join(program.dirs.home, '.config/varnu/settings.json'))).toBe(false);
    expect(await program.invoke('load_settings')).toEqual({ ok: DEFAULTS });
  });
});

describe('Omarchy theme', () => {
  function writeTheme(name, colors) {
    const dir = join(omarchyHome, 'themes', name);
    mkdirSync(dir, { recursive: true });
    writeFileSync(join(dir, 'colors.toml'), colors);
    return dir;
  }

  it('sends omarchy-theme-changed once when the theme entry is re-pointed', async () => {
    omarchyHome = mkdtempSync(join(tmpdir(), 'varnu-e2e-omarchy-'));
    const current = join(omarchyHome, '.config/omarchy/current');
    mkdirSync(current, { recursive: true });
    const mono = writeTheme('mono', 'background = "#000000"\nforeground = "#ffffff"\n');
    const night = writeTheme('night', 'background = "#1a1b26"\nforeground = "#a9b1d6"\naccent = "#7aa2f7"\nmode = "dark"\n');
    symlinkSync(mono, join(current, 'theme'));

    program = await launch({ env: { HOME: omarchyHome } });
    expect(await program.invoke('open_settings_window')).toEqual({ ok: null });
    const handles = await program.waitForHandles(2);
    const before = await program.invoke('omarchy_theme');
    // Keys are listed in the page: the WebDriver reply does not keep their order.
    const keys = await program.evaluate(async () => Object.keys(await window.__VARNU_HOST__.invoke('omarchy_theme', {})));
    expect(keys.ok).toEqual(['background', 'foreground', 'normal', 'bright', 'light']);
    expect(before.ok.normal[0]).toBe('#262626');
    expect(before.ok.bright[0]).toBe('#737373');
    await recordEverywhere(['omarchy-theme-changed']);

    // As the desktop switches themes: the link is removed and made again.
    rmSync(join(current, 'theme'));
    symlinkSync(night, join(current, 'theme'));

    const perWindow = await waitForEverywhere(handles, 1, 'omarchy-theme-changed in every window');
    const expected = {
      background: '#1a1b26',
      foreground: '#a9b1d6',
      normal: ['#2f3240', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#a9b1d6'],
      bright: ['#5a5f75', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#7aa2f7', '#a9b1d6'],
      light: false,
    };
    for (const events of perWindow) expect(events).toEqual([['omarchy-theme-changed', expected]]);

    // Editing the current theme in place is not a switch.
    writeFileSync(join(night, 'colors.toml'), 'background = "#ffffff"\nforeground = "#000000"\n');
    await sleep(1000);
    for (const handle of handles) expect(await recorded(handle)).toHaveLength(1);
    expect((await program.invoke('omarchy_theme')).ok.light).toBe(true);
  });

  it('answers null without Omarchy directories', async () => {
    program = await launch();
    expect(await program.invoke('omarchy_theme')).toEqual({ ok: null });
  });
});

describe('desktop dark preference', () => {
  const setScheme = async (value) => {
    const result = await run('gsettings', ['set', 'org.gnome.desktop.interface', 'color-scheme', value], { env: program.env });
    expect(result.code, result.stderr).toBe(0);
  };

  it('sends system-dark-changed to every window on each change of color-scheme', async () => {
    program = await launch();
    expect(await program.invoke('system_dark')).toEqual({ ok: false });
    expect(await program.invoke('open_settings_window')).toEqual({ ok: null });
    const handles = await program.waitForHandles(2);
    await recordEverywhere(['system-dark-changed']);

    await setScheme('prefer-dark');
    let perWindow = await waitForEverywhere(handles, 1, 'system-dark-changed true');
    for (const events of perWindow) expect(events).toEqual([['system-dark-changed', true]]);
    expect(await program.invoke('system_dark')).toEqual({ ok: true });

    // Not dark either way, and still sent: every change notification counts.
    await setScheme('prefer-light');
    await setScheme('default');
    perWindow = await waitForEverywhere(handles, 3, 'two more system-dark-changed');
    for (const events of perWindow) {
      expect(events.slice(1)).toEqual([['system-dark-changed', false], ['system-dark-changed', false]]);
    }
    expect(await program.invoke('system_dark')).toEqual({ ok: false });
  });
});
