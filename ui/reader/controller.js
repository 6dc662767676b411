import {
  applyAppearanceTo,
  cycleStyle,
  resolveAppearance,
  stepFontSize,
  toggleVariant,
} from '../shared/appearance.js';
import { dirname } from '../shared/paths.js';
import { blockMarks, captureAnchor, restoreAnchor } from './document_view.js';
import { History } from './history.js';
import { keyInfo } from './keymap.js';
import { classifyLink, opensWithDesktop } from './links.js';
import { listHeadings } from './outline.js';

const HEADING_TOLERANCE = 4;
// A page step keeps this much of the previous screen in view.
const PAGE_OVERLAP = 48;

const ignore = () => {};

/**
 * For dir +1 the first top in list order below `current + tolerance`; for −1
 * the last one above `current − tolerance`; null when there is none.
 */
export function nextHeadingTop(tops, current, dir, tolerance = HEADING_TOLERANCE) {
  if (dir > 0) return tops.find((top) => top > current + tolerance) ?? null;
  return tops.findLast((top) => top < current - tolerance) ?? null;
}

/**
 * The reader page's centre of interaction: carries out the keymap's actions,
 * follows links, keeps this window's settings and environment and re-applies
 * the look without losing the reading place.
 */
export class Controller {
  /**
   * @param {object} d the parts: shell, root, target, view, scroller, keymap, search, outline,
   *   hint, settings, env, viewportHeight
   */
  constructor(d) {
    this.d = d;
    this.settings = d.settings;
    this.env = d.env;
    this.history = new History();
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
    this.d.shell.saveSettings(settings).catch(ignore);
  }

  /** @param {KeyboardEvent} event */
  handleKeyDown(event) {
    // Form fields (the search field) keep their own keys.
    if (event.target?.closest?.('input, textarea, select')) return;
    const { outline, search, keymap } = this.d;
    if (outline.handleKey(event)) {
      event.preventDefault();
      return;
    }
    if (event.key === 'Escape' && (search.isOpen || search.hasHits)) {
      search.close();
      return;
    }
    const action = keymap.keydown(keyInfo(event));
    if (action) {
      event.preventDefault();
      this.dispatch(action);
    }
  }

  /** @param {KeyboardEvent} event */
  handleKeyUp(event) {
    const action = this.d.keymap.keyup(keyInfo(event));
    if (action) this.dispatch(action);
  }

  blur() {
    this.d.scroller.stopHold();
  }

  /** The page never follows a link itself. @param {MouseEvent} event */
  handleLinkClick(event) {
    const { root, view, scroller, shell } = this.d;
    const link = event.target?.closest?.('a');
    if (!link || !root.contains(link)) return;
    event.preventDefault();
    const record = classifyLink(link.getAttribute('href') ?? '', view.path);
    if (record === null) return;
    switch (record.kind) {
      case 'anchor': {
        if (record.id === '') {
          scroller.scrollTo(0);
          return;
        }
        const element = view.anchor(record.id);
        if (element) scroller.scrollTo(view.topOf(element));
        return;
      }
      case 'markdown':
        this.navigate(record.path, record.id);
        return;
      case 'external':
        shell.openExternal(record.url).catch(ignore);
        return;
      case 'file':
        (opensWithDesktop(record.path)
          ? shell.openExternal(record.path)
          : shell.revealFile(record.path)
        ).catch(ignore);
    }
  }

  openDropped(path) {
    return this.navigate(path, null);
  }

  /** Shows another document here; the one left goes on the back stack. */
  async navigate(path, id) {
    const { view, target } = this.d;
    if (view.path !== null && !view.isOpening) this.history.push({ path: view.path, top: target.top });
    await view.load(path, { hash: id });
  }

  headingTops() {
    const headings = listHeadings(this.d.root);
    return { headings, tops: headings.map((heading) => this.d.view.topOf(heading.el)) };
  }

  /** Carries out one action of the keymap. */
  async dispatch(action) {
    const { shell, target, view, scroller, search, outline, hint, viewportHeight } = this.d;
    const height = viewportHeight();
    switch (action.type) {
      case 'holdRepeat':
        return;
      case 'holdStart':
        scroller.startHold(action.dir);
        return;
      case 'holdEnd':
        scroller.stopHold();
        return;
      case 'halfPage':
        scroller.scrollBy(action.dir * 0.5 * height);
        return;
      case 'page':
        scroller.scrollBy(action.dir * Math.max(0.5 * height, height - PAGE_OVERLAP));
        return;
      case 'top':
        scroller.scrollTo(0);
        return;
      case 'bottom':
        scroller.scrollTo(target.max);
        return;
      case 'search':
        outline.close();
        search.open();
        return;
      case 'nextMatch':
        search.next();
        return;
      case 'prevMatch':
        search.prev();
        return;
      case 'outline': {
        const { headings, tops } = this.headingTops();
        const current = tops.findLastIndex((top) => top <= target.top + HEADING_TOLERANCE);
        outline.toggle(headings, Math.max(0, current));
        return;
      }
      case 'nextHeading':
      case 'prevHeading': {
        const dir = action.type === 'nextHeading' ? 1 : -1;
        const y = nextHeadingTop(this.headingTops().tops, target.top, dir);
        if (y !== null) scroller.scrollTo(y);
        return;
      }
      case 'cycleStyle':
        this.save(cycleStyle(this.settings));
        return;
      case 'toggleVariant': {
        const toggled = toggleVariant(this.settings, this.env);
        if (toggled.hint) hint.show(toggled.hint);
        else this.save(toggled.settings);
        return;
      }
      case 'fontBigger':
      case 'fontSmaller':
      case 'fontReset': {
        const delta = { fontBigger: 1, fontSmaller: -1, fontReset: 0 }[action.type];
        this.save(stepFontSize(this.settings, delta));
        return;
      }
      case 'settings':
        shell.openSettings().catch(ignore);
        return;
      case 'open': {
        const path = await shell.pickFile(view.path === null ? null : dirname(view.path));
        if (path === null) return;
        // A shown document stays; the chosen one gets a window of its own.
        if (view.path !== null) shell.openPaths([path]).catch(ignore);
        else await view.load(path);
        return;
      }
      case 'back': {
        const entry = this.history.pop();
        if (entry) await view.load(entry.path, { top: entry.top });
        return;
      }
      case 'close':
        shell.close().catch(ignore);
    }
  }
}
