// The appearance model: Settings and the page's Env in, a resolved look out, written onto the
// document element as data attributes and custom properties that the stylesheets read.
// Everything here is pure except applyAppearanceTo.

/**
 * @typedef {{bg: string, fg: string, muted: string, border: string, heading: string,
 *   subheading: string, link: string, accent: string, codeBg: string, codeFg: string,
 *   keyword: string, string: string, comment: string, number: string, func: string,
 *   mark: string, note: string, tip: string, important: string, warning: string,
 *   caution: string}} Palette the last five are the colours of the alert kinds
 * @typedef {{style: 'clean'|'book'|'themed', variant: 'light'|'dark', palette: Palette|null,
 *   followingOmarchy: boolean}} ResolvedAppearance
 * @typedef {{followSystem: boolean, appearance: 'light'|'dark', style: string,
 *   themedSource: 'omarchy'|'fixed', palette: string, fontSize: number}} Settings
 * @typedef {{background: string, foreground: string, normal: string[], bright: string[],
 *   light: boolean}} OmarchyTheme
 * @typedef {{systemDark: boolean, omarchy: OmarchyTheme|null}} Env
 */

export const STYLES = Object.freeze(['clean', 'book', 'themed']);

/** Colour role → inline custom property; the order is the order they are written in. */
export const CSS_VARIABLES = Object.freeze({
  bg: '--bg',
  fg: '--fg',
  muted: '--muted',
  border: '--border',
  heading: '--heading',
  subheading: '--subheading',
  link: '--link',
  accent: '--accent',
  codeBg: '--code-bg',
  codeFg: '--code-fg',
  keyword: '--tok-keyword',
  string: '--tok-string',
  comment: '--tok-comment',
  number: '--tok-number',
  func: '--tok-func',
  mark: '--mark',
  note: '--alert-note',
  tip: '--alert-tip',
  important: '--alert-important',
  warning: '--alert-warning',
  caution: '--alert-caution',
});

// One row per role, so it reads like the design table. Columns: tokyo-night dark, light;
// catppuccin dark, light; gruvbox dark, light.
const PALETTE_ROWS = {
  bg: ['#1a1b26', '#e1e2e7', '#1e1e2e', '#eff1f5', '#282828', '#fbf1c7'],
  fg: ['#c0caf5', '#3760bf', '#cdd6f4', '#4c4f69', '#ebdbb2', '#3c3836'],
  muted: ['#565f89', '#848cb5', '#7f849c', '#8c8fa1', '#928374', '#928374'],
  border: ['#292e42', '#c4c8da', '#313244', '#ccd0da', '#3c3836', '#ebdbb2'],
  heading: ['#7aa2f7', '#2e7de9', '#89b4fa', '#1e66f5', '#83a598', '#076678'],
  subheading: ['#bb9af7', '#9854f1', '#cba6f7', '#8839ef', '#d3869b', '#8f3f71'],
  link: ['#7dcfff', '#007197', '#89dceb', '#04a5e5', '#8ec07c', '#427b58'],
  accent: ['#7aa2f7', '#2e7de9', '#89b4fa', '#1e66f5', '#fabd2f', '#b57614'],
  codeBg: ['#16161e', '#d0d5e3', '#181825', '#e6e9ef', '#1d2021', '#f2e5bc'],
  codeFg: ['#a9b1d6', '#3760bf', '#cdd6f4', '#4c4f69', '#ebdbb2', '#3c3836'],
  keyword: ['#bb9af7', '#9854f1', '#cba6f7', '#8839ef', '#fb4934', '#9d0006'],
  string: ['#9ece6a', '#587539', '#a6e3a1', '#40a02b', '#b8bb26', '#79740e'],
  comment: ['#565f89', '#848cb5', '#7f849c', '#8c8fa1', '#928374', '#928374'],
  number: ['#ff9e64', '#b15c00', '#fab387', '#fe640b', '#d3869b', '#8f3f71'],
  func: ['#7aa2f7', '#2e7de9', '#89b4fa', '#1e66f5', '#fabd2f', '#b57614'],
  mark: ['#5c4a1f', '#f0d9a6', '#5b4a2e', '#f5e0a9', '#5a4a1e', '#f9d77e'],
  // Alert titles are text on bg: each keeps at least AA contrast (4.5:1) with it.
  note: ['#7aa2f7', '#2462b6', '#89b4fa', '#1d62eb', '#83a598', '#076678'],
  tip: ['#9ece6a', '#516c34', '#a6e3a1', '#327d22', '#b8bb26', '#746f0d'],
  important: ['#bb9af7', '#7d45c6', '#cba6f7', '#8839ef', '#d3869b', '#8f3f71'],
  warning: ['#e0af68', '#7b5f37', '#f9e2af', '#986114', '#fabd2f', '#946110'],
  caution: ['#f7768e', '#bf214f', '#f38ba8', '#d20f39', '#fb5440', '#9d0006'],
};

function paletteColumn(column) {
  const entries = Object.entries(PALETTE_ROWS).map(([role, colours]) => [role, colours[column]]);
  return Object.freeze(Object.fromEntries(entries));
}

/** The fixed palettes of the themed style: `PALETTES[name][variant]` is a Palette. */
export const PALETTES = Object.freeze({
  'tokyo-night': Object.freeze({ dark: paletteColumn(0), light: paletteColumn(1) }),
  catppuccin: Object.freeze({ dark: paletteColumn(2), light: paletteColumn(3) }),
  gruvbox: Object.freeze({ dark: paletteColumn(4), light: paletteColumn(5) }),
});

const FALLBACK_PALETTE = 'tokyo-night';
const RESET_FONT_SIZE = 17;
const MIN_FONT_SIZE = 12;
const MAX_FONT_SIZE = 28;
const BORDER_MIX = 0.15;
const CODE_BG_MIX = 0.06;
const MARK_MIX = 0.35;
/** WCAG AA for text; the step by which a colour moves towards black or white to reach it. */
export const TEXT_CONTRAST = 4.5;
const CONTRAST_STEP = 0.02;
const FOLLOWING_OMARCHY_HINT = 'Following Omarchy theme';

/** @returns {number[]} red, green and blue of "#rrggbb"; digits after the sixth are ignored. */
export function hexToRgb(colour) {
  const hex = colour.replace('#', '');
  return [0, 2, 4].map((at) => parseInt(hex.slice(at, at + 2), 16));
}

/** Moves `from` towards `to` by `fraction` per channel, halves rounded up. */
export function mixHex(from, to, fraction) {
  const a = hexToRgb(from);
  const b = hexToRgb(to);
  const channels = a.map((channel, i) => Math.round(channel + (b[i] - channel) * fraction));
  return '#' + channels.map((channel) => channel.toString(16).padStart(2, '0')).join('');
}

/** The WCAG relative luminance of "#rrggbb". */
function luminance(colour) {
  const [r, g, b] = hexToRgb(colour).map((channel) => {
    const c = channel / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  });
  return 0.2126 * r + 0.7152 * g + 0.0722 * b;
}

/** The WCAG contrast ratio of two "#rrggbb" colours, 1 to 21. */
export function contrastRatio(a, b) {
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

/**
 * `colour`, moved towards black on a light `bg` or white on a dark one just
 * far enough for text in it to keep AA contrast; unchanged when it already does.
 */
export function readableOn(colour, bg) {
  const towards = luminance(bg) > 0.18 ? '#000000' : '#ffffff';
  let readable = colour;
  for (let fraction = CONTRAST_STEP; contrastRatio(readable, bg) < TEXT_CONTRAST && fraction <= 1; fraction += CONTRAST_STEP) {
    readable = mixHex(colour, towards, fraction);
  }
  return readable;
}

/** @param {OmarchyTheme} theme @returns {Palette} */
export function paletteFromOmarchy(theme) {
  const { background: bg, foreground: fg, normal: n, bright: b } = theme;
  return {
    bg,
    fg,
    muted: b[0],
    border: mixHex(bg, fg, BORDER_MIX),
    heading: n[4],
    subheading: n[5],
    link: n[6],
    accent: n[4],
    codeBg: mixHex(bg, fg, CODE_BG_MIX),
    codeFg: fg,
    keyword: n[5],
    string: n[2],
    comment: b[0],
    number: n[3],
    func: n[4],
    mark: mixHex(bg, n[3], MARK_MIX),
    note: readableOn(n[4], bg),
    tip: readableOn(n[2], bg),
    important: readableOn(n[5], bg),
    warning: readableOn(n[3], bg),
    caution: readableOn(n[1], bg),
  };
}

function fixedPalette(name, variant) {
  // Own names only: a name such as "constructor" must not reach Object.prototype.
  const family = Object.hasOwn(PALETTES, name) ? PALETTES[name] : PALETTES[FALLBACK_PALETTE];
  return family[variant];
}

/** @param {Settings} settings @param {Env} env @returns {ResolvedAppearance} */
export function resolveAppearance(settings, env) {
  const requested = settings.followSystem ? (env.systemDark ? 'dark' : 'light') : settings.appearance;
  if (settings.style !== 'themed') {
    return { style: settings.style, variant: requested, palette: null, followingOmarchy: false };
  }
  if (settings.themedSource === 'omarchy' && env.omarchy) {
    return {
      style: 'themed',
      variant: env.omarchy.light ? 'light' : 'dark',
      palette: paletteFromOmarchy(env.omarchy),
      followingOmarchy: true,
    };
  }
  return {
    style: 'themed',
    variant: requested,
    palette: fixedPalette(settings.palette, requested),
    followingOmarchy: false,
  };
}

/** @param {Settings} settings @returns {Settings} with the next style of STYLES. */
export function cycleStyle(settings) {
  const next = STYLES[(STYLES.indexOf(settings.style) + 1) % STYLES.length];
  return { ...settings, style: next };
}

/**
 * Flips what is on screen and stops following the system. While the Omarchy theme decides the
 * variant nothing changes and the caller shows `hint` instead of saving.
 * @param {Settings} settings @param {Env} env
 * @returns {{settings: Settings, hint: string|null}}
 */
export function toggleVariant(settings, env) {
  const resolved = resolveAppearance(settings, env);
  if (resolved.followingOmarchy) return { settings: { ...settings }, hint: FOLLOWING_OMARCHY_HINT };
  const appearance = resolved.variant === 'dark' ? 'light' : 'dark';
  return { settings: { ...settings, followSystem: false, appearance }, hint: null };
}

/** @param {Settings} settings @param {-1|0|1} delta 0 resets. @returns {Settings} */
export function stepFontSize(settings, delta) {
  const fontSize =
    delta === 0
      ? RESET_FONT_SIZE
      : Math.min(MAX_FONT_SIZE, Math.max(MIN_FONT_SIZE, settings.fontSize + delta));
  return { ...settings, fontSize };
}

/**
 * Writes the look onto `element` (the document element). Without a palette the inline colours
 * are removed so that the stylesheet's rules for the style and variant apply.
 * @param {HTMLElement} element @param {ResolvedAppearance} resolved @param {number} fontSize
 */
export function applyAppearanceTo(element, resolved, fontSize) {
  element.setAttribute('data-style', resolved.style);
  element.setAttribute('data-variant', resolved.variant);
  element.style.setProperty('--font-size', `${fontSize}px`);
  for (const [role, property] of Object.entries(CSS_VARIABLES)) {
    if (resolved.palette) element.style.setProperty(property, resolved.palette[role]);
    else element.style.removeProperty(property);
  }
}
