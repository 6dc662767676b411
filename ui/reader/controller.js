import {
  applyAppearanceTo,
  cycleStyle,
  resolveAppearance,
  stepFontSize,
  toggleVariant,
} from '../shared/appearance.js';
import { dirname } from '../shared/paths.js';
import { nextChangeTop } from './change_marks.js';
import { captureAnchor, restoreAnchor } from './document_view.js';
import { History } from './history.js';
import { keyInfo } from './keymap.js';
import { matchesInView } from './link_hints.js';
import { classifyLink, opensWithDesktop } from './links.js';
import { listHeadings } from './outline.js';

const HEADING_TOLERANCE = 4;
// A page step keeps this much of the previous screen in view.
const PAGE_OVERLAP = 48;

const ignore = () => {};

const STYLE_NAMES = { clean: 'Clean', book: 'Book', themed: 'Themed' };
const VARIANT_NAMES = { light: 'Light', dark: 'Dark' };

/** The look as the reader is told it: "Book · Dark". */
function appearanceLabel({ style, variant }) {
  return `${STYLE_NAMES[style] ?? style} · ${VARIANT_NAMES[variant] ?? variant}`;
}

/** A code block's text as a reader copies it, without the newline that ends every block. */
function codeText(block) {
  return (block.querySelector('code') ?? block).textContent.replace(/\n$/, '');
}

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
   *   hint, hints (the hint picker), marks (the change marks), settings, env, viewportHeight,
   *   viewportWidth
   */
  constructor(d) {
    this.d = d;
    this.settings = d.settings;
    this.env = d.env;
    this.history = new History();
  }

  applyAppearance() {
    const { root, target, view } = this.d;
    // Without a document there is no place to keep; measuring would only lay the page out.
    const anchor = view.path === null ? null : captureAnchor(view.marks(), target.top, target.max);
    applyAppearanceTo(
      root.ownerDocument.documentElement,
      resolveAppearance(this.settings, this.env),
      this.settings.fontSize,
    );
    if (anchor) target.top = restoreAnchor(anchor, view.marks(), target.max);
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
    const { hints, outline, search, keymap, view } = this.d;
    if (hints.handleKey(event) || outline.handleKey(event)) {
      event.preventDefault();
      return;
    }
    if (event.key === 'Escape' && (search.isOpen || search.hasHits)) {
      search.close();
      return;
    }
    const key = keyInfo(event);
    // The engine selects only what shows: the parts of the document kept far show first.
    if (keymap.selectsAll(key)) view.showAll();
    const action = keymap.keydown(key);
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
    const link = event.target?.closest?.('a');
    if (!link || !this.d.root.contains(link)) return;
    event.preventDefault();
    this.followLink(link);
  }

  /** Does what a click on `link` does. @param {Element} link */
  followLink(link) {
    const { view, scroller, shell, target } = this.d;
    const record = classifyLink(link.getAttribute('href') ?? '', view.path);
    if (record === null) return;
    switch (record.kind) {
      case 'anchor': {
        const element = record.id === '' ? null : view.anchor(record.id);
        if (record.id !== '' && !element) return;
        // A jump within the document can be undone with back, as in a browser.
        if (view.path !== null) this.history.push({ path: view.path, top: target.top });
        scroller.scrollTo(element ? view.goalOf(element) : 0);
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
    if (view.path !== null && !view.isOpening) {
      this.history.push({ path: view.path, top: target.top });
      this.rememberPosition();
    }
    await view.load(path, { hash: id });
  }

  /** Tells the host where the shown document is being read, for its next opening. */
  rememberPosition() {
    const { shell, target, view } = this.d;
    if (view.path === null || view.isOpening) return;
    const anchor = captureAnchor(view.marks(), target.top, target.max);
    shell.rememberPosition(view.path, anchor).catch(ignore);
  }

  /** Labels the links (or, for code, the code blocks) in view for picking by letters. */
  pick(kind) {
    const { root, outline, search, scroller, hints, hint, viewportHeight, viewportWidth } = this.d;
    outline.close();
    search.hide();
    scroller.cancel();
    const selector = kind === 'code' ? 'pre' : 'a[href]';
    const viewport = { width: viewportWidth(), height: viewportHeight() };
    const targets = matchesInView(root, selector, viewport);
    if (targets.length === 0) {
      hint.show(kind === 'code' ? 'No code blocks in view' : 'No links in view');
      return;
    }
    hints.open(targets, kind === 'code' ? (block) => this.copyCode(block) : (link) => this.followLink(link));
  }

  async copyCode(block) {
    const { shell, hint } = this.d;
    try {
      await shell.copyText(codeText(block));
      hint.show('Copied');
    } catch {
      hint.show('Could not copy');
    }
  }

  /** Steps through the search matches, saying where it is while the bar is hidden. */
  stepMatch(dir) {
    const { search, hint } = this.d;
    const before = search.index;
    if (dir > 0) search.next();
    else search.prev();
    if (!search.hasHits) return;
    const wrapped = dir > 0 ? search.index <= before : search.index >= before;
    if (wrapped) hint.show('Search wrapped');
    else if (!search.isOpen) hint.show(search.counter);
  }

  jumpToChange(dir) {
    const { marks, view, target, scroller, hint } = this.d;
    // A change beyond the bottom is aimed at as the bottom, so the next press wraps.
    const aim = (top) => Math.min(top, target.max);
    const blocks = marks.targets();
    // Blocks of one wrapper not laid out share its top: the first going down, the last going up.
    const tops = blocks.map((block) => aim(view.roughTopOf(block)));
    const y = nextChangeTop([...new Set(tops)], target.top, dir);
    if (y === null) {
      hint.show('No changes');
      return;
    }
    const block = blocks[dir > 0 ? tops.indexOf(y) : tops.lastIndexOf(y)];
    scroller.scrollTo(view.goalOf(block, aim));
  }

  /** Headings with their tops; one inside a wrapper not laid out has that wrapper's top. */
  headingTops() {
    const headings = listHeadings(this.d.root);
    return { headings, tops: headings.map((heading) => this.d.view.roughTopOf(heading.el)) };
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
        view.keepToEnd();
        scroller.scrollTo(() => target.max);
        return;
      case 'search':
        outline.close();
        search.open();
        return;
      case 'nextMatch':
        this.stepMatch(1);
        return;
      case 'prevMatch':
        this.stepMatch(-1);
        return;
      case 'linkHints':
        this.pick('link');
        return;
      case 'codeHints':
        this.pick('code');
        return;
      case 'nextChange':
        this.jumpToChange(1);
        return;
      case 'prevChange':
        this.jumpToChange(-1);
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
        const { headings, tops } = this.headingTops();
        const y = nextHeadingTop(tops, target.top, dir);
        // Headings of one wrapper not laid out share a top: the first going down, the last going up.
        const index = dir > 0 ? tops.indexOf(y) : tops.lastIndexOf(y);
        if (y !== null) scroller.scrollTo(view.goalOf(headings[index].el));
        return;
      }
      case 'cycleStyle':
        this.save(cycleStyle(this.settings));
        hint.show(appearanceLabel(resolveAppearance(this.settings, this.env)));
        return;
      case 'toggleVariant': {
        const toggled = toggleVariant(this.settings, this.env);
        if (toggled.hint) {
          hint.show(toggled.hint);
          return;
        }
        this.save(toggled.settings);
        hint.show(appearanceLabel(resolveAppearance(this.settings, this.env)));
        return;
      }
      case 'fontBigger':
      case 'fontSmaller':
      case 'fontReset': {
        const delta = { fontBigger: 1, fontSmaller: -1, fontReset: 0 }[action.type];
        this.save(stepFontSize(this.settings, delta));
        hint.show(`Font size ${this.settings.fontSize}`);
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
        if (!entry) return;
        // Back within the shown document scrolls; to another one it loads.
        if (entry.path === view.path && !view.isOpening) {
          scroller.scrollTo(entry.top);
          return;
        }
        this.rememberPosition();
        await view.load(entry.path, { top: entry.top });
        return;
      }
      case 'close':
        this.rememberPosition();
        shell.close().catch(ignore);
    }
  }
}
