import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { describe, expect, it } from 'vitest';
import {
  CSS_VARIABLES,
  PALETTES,
  STYLES,
  TEXT_CONTRAST,
  applyAppearanceTo,
  contrastRatio,
  cycleStyle,
  hexToRgb,
  mixHex,
  paletteFromOmarchy,
  readableOn,
  resolveAppearance,
  stepFontSize,
  toggleVariant,
} from '../../ui/shared/appearance.js';

const base = {
  followSystem: false,
  appearance: 'light',
  style: 'clean',
  themedSource: 'fixed',
  palette: 'catppuccin',
  fontSize: 17,
};

const omarchy = {
  background: '#101010',
  foreground: '#EEEEEE',
  normal: ['#000000', '#aa0000', '#00aa00', '#aaaa00', '#0000aa', '#aa00aa', '#00aaaa', '#eeeeee'],
  bright: ['#555555', '#ff5555', '#55ff55', '#ffff55', '#5555ff', '#ff55ff', '#55ffff', '#ffffff'],
  light: false,
};
const lightOmarchy = { ...omarchy, light: true };

const frozen = (value) => Object.freeze(structuredClone(value));

describe('resolveAppearance', () => {
  it.each([
    ['follows a dark system', { followSystem: true }, { systemDark: true }, 'clean', 'dark'],
    ['follows a light system', { followSystem: true, appearance: 'dark' }, {}, 'clean', 'light'],
    ['keeps a fixed appearance', { appearance: 'dark' }, { systemDark: false }, 'clean', 'dark'],
    ['book style, fixed light', { style: 'book' }, { systemDark: true }, 'book', 'light'],
  ])('%s', (_, changes, envChanges, style, variant) => {
    const env = { systemDark: false, omarchy: null, ...envChanges };
    expect(resolveAppearance({ ...base, ...changes }, env)).toEqual({
      style,
      variant,
      palette: null,
      followingOmarchy: false,
    });
  });

  it.each([
    ['fixed palette', { themedSource: 'fixed' }, omarchy, 'light', PALETTES.catppuccin.light, false],
    ['fixed palette, dark', { appearance: 'dark' }, null, 'dark', PALETTES.catppuccin.dark, false],
    [
      'unknown palette falls back to tokyo-night',
      { palette: 'solarized' },
      null,
      'light',
      PALETTES['tokyo-night'].light,
      false,
    ],
    [
      'an inherited property name is not a palette',
      { palette: 'constructor', appearance: 'dark' },
      null,
      'dark',
      PALETTES['tokyo-night'].dark,
      false,
    ],
    [
      'omarchy source without a theme uses the fixed palette',
      { themedSource: 'omarchy', palette: 'gruvbox' },
      null,
      'light',
      PALETTES.gruvbox.light,
      false,
    ],
    [
      'omarchy theme decides the variant over a light request',
      { themedSource: 'omarchy' },
      omarchy,
      'dark',
      paletteFromOmarchy(omarchy),
      true,
    ],
    [
      "the theme's light flag wins over a dark system",
      { themedSource: 'omarchy', followSystem: true },
      lightOmarchy,
      'light',
      paletteFromOmarchy(lightOmarchy),
      true,
    ],
  ])('themed: %s', (_, changes, theme, variant, palette, followingOmarchy) => {
    const settings = frozen({ ...base, style: 'themed', ...changes });
    const env = frozen({ systemDark: true, omarchy: theme });
    expect(resolveAppearance(settings, env)).toEqual({ style: 'themed', variant, palette, followingOmarchy });
  });
});

describe('toggleVariant', () => {
  it.each([
    ['leaves following a dark system', { followSystem: true, appearance: 'dark' }, true, 'light'],
    ['leaves following a light system', { followSystem: true }, false, 'dark'],
    ['fixed light becomes dark', { appearance: 'light' }, true, 'dark'],
    ['fixed dark becomes light', { appearance: 'dark' }, false, 'light'],
    [
      'themed without a theme flips the fixed palette variant',
      { style: 'themed', themedSource: 'omarchy', appearance: 'dark' },
      false,
      'light',
    ],
  ])('%s', (_, changes, systemDark, appearance) => {
    const settings = frozen({ ...base, ...changes });
    const result = toggleVariant(settings, { systemDark, omarchy: null });
    expect(result).toEqual({ settings: { ...settings, followSystem: false, appearance }, hint: null });
  });

  it('light, dark, light again', () => {
    const env = { systemDark: false, omarchy: null };
    const once = toggleVariant(base, env).settings;
    const twice = toggleVariant(once, env).settings;
    expect([once.appearance, twice.appearance]).toEqual(['dark', 'light']);
  });

  it('while following the Omarchy theme gives the hint and changes nothing', () => {
    const settings = frozen({ ...base, style: 'themed', themedSource: 'omarchy', followSystem: true });
    const result = toggleVariant(settings, { systemDark: true, omarchy });
    expect(result).toEqual({ settings, hint: 'Following Omarchy theme' });
  });
});

describe('settings steps', () => {
  it.each([
    ['clean', 'book'],
    ['book', 'themed'],
    ['themed', 'clean'],
    ['sepia', 'clean'],
  ])('cycleStyle from %j gives %j', (style, next) => {
    const settings = frozen({ ...base, style });
    expect(cycleStyle(settings)).toEqual({ ...settings, style: next });
  });

  it('STYLES is the cycle order', () => {
    expect(STYLES).toEqual(['clean', 'book', 'themed']);
  });

  it.each([
    [17, 1, 18],
    [17, -1, 16],
    [28, 1, 28],
    [12, -1, 12],
    [300, -1, 28],
    [5, 1, 12],
    [24, 0, 17],
    [300, 0, 17],
  ])('stepFontSize from %i by %i gives %i', (fontSize, delta, expected) => {
    const settings = frozen({ ...base, fontSize });
    expect(stepFontSize(settings, delta)).toEqual({ ...settings, fontSize: expected });
  });
});

describe('colour maths', () => {
  it.each([
    ['#000000', '#ffffff', 0.15, '#262626'],
    ['#000000', '#ffffff', 0.06, '#0f0f0f'],
    ['#000000', '#ffffff', 0.35, '#595959'],
    ['#ffffff', '#000000', 0.15, '#d9d9d9'],
    ['#000000', '#010101', 0.5, '#010101'],
    ['#102030', '#102030', 0.7, '#102030'],
    ['#FF0000', '#0000ff', 0, '#ff0000'],
  ])('mixHex(%s, %s, %f) is %s', (from, to, fraction, expected) => {
    expect(mixHex(from, to, fraction)).toBe(expected);
  });

  it.each([
    ['#1a2B3c', [26, 43, 60]],
    ['#1a2b3c80', [26, 43, 60]],
    ['1a2b3c', [26, 43, 60]],
  ])('hexToRgb(%s)', (colour, rgb) => {
    expect(hexToRgb(colour)).toEqual(rgb);
  });

  it.each([
    ['#ffffff', '#000000', 21],
    ['#000000', '#ffffff', 21],
    ['#777777', '#ffffff', 4.48],
    ['#0969da', '#ffffff', 5.19],
  ])('contrastRatio(%s, %s) is %f', (a, b, expected) => {
    expect(contrastRatio(a, b)).toBeCloseTo(expected, 2);
  });

  it.each([
    ['already readable, unchanged', '#0969da', '#ffffff', '#0969da'],
    ['too light on white: darkened just enough', '#ffff00', '#ffffff', '#7a7a00'],
    ['too dark on black: lightened just enough', '#0000aa', '#000000', '#6b6bce'],
    ['grey on a mid grey, the hardest background, still ends readable', '#808080', '#767676', '#030303'],
  ])('readableOn: %s', (_name, colour, bg, expected) => {
    const readable = readableOn(colour, bg);
    expect(readable).toBe(expected);
    expect(contrastRatio(readable, bg)).toBeGreaterThanOrEqual(TEXT_CONTRAST);
  });

  it('paletteFromOmarchy mixes three roles, keeps the alert colours readable and passes the rest through exactly', () => {
    const theme = frozen({
      ...omarchy,
      background: '#000000',
      foreground: '#ffffff',
      normal: omarchy.normal.with(3, '#ffffff'),
    });
    expect(paletteFromOmarchy(theme)).toEqual({
      bg: '#000000',
      fg: '#ffffff',
      muted: '#555555',
      border: '#262626',
      heading: '#0000aa',
      subheading: '#aa00aa',
      link: '#00aaaa',
      accent: '#0000aa',
      codeBg: '#0f0f0f',
      codeFg: '#ffffff',
      keyword: '#aa00aa',
      string: '#00aa00',
      comment: '#555555',
      number: '#ffffff',
      func: '#0000aa',
      mark: '#595959',
      note: '#6b6bce',
      tip: '#00aa00',
      important: '#be3dbe',
      warning: '#ffffff',
      caution: '#c44d4d',
    });
    // Unmixed colours are the theme's own strings, case included.
    expect(paletteFromOmarchy(omarchy).fg).toBe('#EEEEEE');
  });
});

describe('palettes', () => {
  const roles = Object.keys(CSS_VARIABLES);

  it.each(Object.entries(PALETTES).flatMap(([name, variants]) => Object.keys(variants).map((v) => [name, v])))(
    '%s %s has exactly every role, as #rrggbb',
    (name, variant) => {
      const palette = PALETTES[name][variant];
      expect(Object.keys(palette)).toEqual(roles);
      for (const colour of Object.values(palette)) expect(colour).toMatch(/^#[0-9a-f]{6}$/);
    },
  );

  const ALERTS = ['note', 'tip', 'important', 'warning', 'caution'];

  /** The colours of the clean and book styles, from the shared stylesheet. */
  function stylesheetColours() {
    const css = readFileSync(join(import.meta.dirname, '../../ui/shared/shared.css'), 'utf8');
    const looks = [...css.matchAll(/:root\[data-style='(\w+)'\]\[data-variant='(\w+)'\] \{([^}]*)\}/g)];
    return looks.map(([, style, variant, body]) => {
      const value = (name) => body.match(new RegExp(`--${name}: #([0-9a-f]{3}|[0-9a-f]{6});`))?.[1].replace(/^(.)(.)(.)$/, '$1$1$2$2$3$3');
      const colour = (name) => value(name) && `#${value(name)}`;
      return [`${style} ${variant}`, { bg: colour('bg'), ...Object.fromEntries(ALERTS.map((kind) => [kind, colour(`alert-${kind}`)])) }];
    });
  }

  it.each([
    ...Object.entries(PALETTES).flatMap(([name, variants]) => Object.entries(variants).map(([v, palette]) => [`${name} ${v}`, palette])),
    ['omarchy, dark', paletteFromOmarchy(omarchy)],
    ['omarchy, light', paletteFromOmarchy({ ...omarchy, background: '#fafafa', foreground: '#222222' })],
    ...stylesheetColours(),
  ])('alert titles in %s keep AA contrast with the background', (_name, colours) => {
    const low = ALERTS.filter((kind) => !(contrastRatio(colours[kind], colours.bg) >= TEXT_CONTRAST));
    expect(low).toEqual([]);
  });

  it('the stylesheet gives alert colours to the clean and book styles, light and dark', () => {
    expect(stylesheetColours().map(([look]) => look)).toEqual(['clean light', 'clean dark', 'book light', 'book dark']);
  });

  it('there are three palettes, each dark and light', () => {
    expect(Object.keys(PALETTES)).toEqual(['tokyo-night', 'catppuccin', 'gruvbox']);
    for (const variants of Object.values(PALETTES)) expect(Object.keys(variants).sort()).toEqual(['dark', 'light']);
  });
});

describe('applyAppearanceTo', () => {
  const inlineColours = (element) =>
    Object.values(CSS_VARIABLES).filter((property) => element.style.getPropertyValue(property) !== '');

  it('writes the themed colours, then clean removes every one of them', () => {
    const element = document.createElement('html');
    const palette = PALETTES.gruvbox.dark;

    applyAppearanceTo(element, { style: 'themed', variant: 'dark', palette, followingOmarchy: false }, 17);
    expect(element.getAttribute('data-style')).toBe('themed');
    expect(element.getAttribute('data-variant')).toBe('dark');
    expect(element.style.getPropertyValue('--font-size')).toBe('17px');
    for (const [role, property] of Object.entries(CSS_VARIABLES)) {
      expect(element.style.getPropertyValue(property)).toBe(palette[role]);
    }

    applyAppearanceTo(element, { style: 'clean', variant: 'light', palette: null, followingOmarchy: false }, 22);
    expect(element.getAttribute('data-style')).toBe('clean');
    expect(element.getAttribute('data-variant')).toBe('light');
    expect(element.style.getPropertyValue('--font-size')).toBe('22px');
    expect(inlineColours(element)).toEqual([]);
  });
});
