// The page's only way to the host, over the bridge of host_bridge.js:
//   invoke(command, args) -> promise of the result, rejected with the error string
//   call(operation, args) -> promise; the window operations of this page's window
//   listen(event, callback) -> promise of an unlisten function
import { hostBridge } from './host_bridge.js';
import { isMarkdown } from './paths.js';

/** Internal event carrying files dropped on the web view: {type, paths}. */
export const DROP_EVENT = 'varnu:drag-drop';

function detectPlatform(global, userAgent) {
  const declared = global.__VARNU_PLATFORM__;
  if (declared === 'macos' || declared === 'linux') return declared;
  return userAgent.includes('Macintosh') ? 'macos' : 'linux';
}

/**
 * A document's text as the host hands it over: in its reply, or, when long, at
 * a one-time URL of this page's origin, a very long one with its start in the
 * reply. Decoded as the host decoded the file, which took off its byte-order
 * mark: a U+FEFF left at the start is text.
 * @param {string | {url: string, start?: string}} handed
 * @param {(url: string) => Promise<Response>} fetchUrl
 * @param {(start: string) => void} [onStart] given the start, if any, before the text is fetched
 * @returns {Promise<string>}
 */
async function documentText(handed, fetchUrl, onStart) {
  if (typeof handed === 'string') return handed;
  if (typeof handed.start === 'string') onStart?.(handed.start);
  const response = await fetchUrl(handed.url);
  if (!response.ok) throw new Error(`The document's text could not be fetched (${response.status})`);
  return new TextDecoder('utf-8', { ignoreBOM: true }).decode(await response.arrayBuffer());
}

export class Shell {
  /**
   * @param {object} [options]
   * @param {object} [options.host] the host bridge (defaults to this page's)
   * @param {object} [options.global] where the page globals live
   * @param {string} [options.userAgent]
   * @param {(url: string) => Promise<Response>} [options.fetchUrl] how a long text is fetched
   */
  constructor({
    host = hostBridge(),
    global = globalThis,
    userAgent = globalThis.navigator?.userAgent ?? '',
    fetchUrl = (url) => globalThis.fetch(url),
  } = {}) {
    this.win = host;
    this.fetchUrl = fetchUrl;
    this.global = global;
    this.platform = detectPlatform(global, userAgent);
    /** @type {{path: string, text: Promise<string>} | null} */
    this.early = null;
  }

  initialFile() {
    return this.global.__VARNU_FILE__ ?? null;
  }

  /** What a window opened without a file shows instead (a directory without a README), or null. */
  initialError() {
    return this.global.__VARNU_ERROR__ ?? null;
  }

  /**
   * @param {string} path
   * @param {(start: string) => void} [onStart] given a very long text's start (to a line's
   *   end) as soon as the host has handed it over, while the rest is fetched
   * @returns {Promise<string>}
   */
  readMarkdown(path, onStart) {
    const early = this.early;
    this.early = null;
    if (early?.path === path) return early.text;
    return this.win.invoke('read_markdown', { path }).then((handed) => documentText(handed, this.fetchUrl, onStart));
  }

  /**
   * Reads a document before the page asks for it, with the slices the host
   * rendered it to open with while the page was starting (none when it could
   * not); the next readMarkdown of that path takes this read instead of
   * reading again, since some files (a pipe) can be read only once.
   * @param {string} path
   * @param {(start: string) => void} [onStart] as readMarkdown takes it
   * @returns {Promise<{text: string, opening: object[]}>}
   */
  readOpeningEarly(path, onStart) {
    const read = this.win.invoke('read_opening', { path })
      .then(async ({ text, opening }) => ({ text: await documentText(text, this.fetchUrl, onStart), opening }));
    this.early = { path, text: read.then(({ text }) => text) };
    return read;
  }

  watchFile(path) {
    return this.win.invoke('watch_file', { path });
  }

  /** @returns {Promise<object | null>} the reading anchor last remembered for `path` */
  readingPosition(path) {
    return this.win.invoke('reading_position', { path });
  }

  rememberPosition(path, position) {
    return this.win.invoke('remember_position', { path, position });
  }

  copyText(text) {
    return this.win.invoke('copy_text', { text });
  }

  /** Watches for a file that cannot be read yet: file-changed says it may be there now. */
  awaitFile(path) {
    return this.win.invoke('await_file', { path });
  }

  onFileChanged(callback) {
    return this.on('file-changed', () => callback());
  }

  /** The watched file is being written: file-changed follows once the writes end. */
  onFileChanging(callback) {
    return this.on('file-changing', () => callback());
  }

  openPaths(paths) {
    return this.win.invoke('open_paths', { paths });
  }

  /** @param {string | null} [folder] where the dialog starts; null: the host's working directory */
  async pickFile(folder = null) {
    const picked = await this.win.call('pick_file', folder === null ? {} : { folder });
    return typeof picked === 'string' ? picked : null;
  }

  openExternal(target) {
    return target.startsWith('/')
      ? this.win.call('open_file', { path: target })
      : this.win.call('open_url', { url: target });
  }

  revealFile(path) {
    return this.win.call('reveal_files', { paths: [path] });
  }

  imageUrl(path) {
    return `asset://localhost/${encodeURIComponent(path)}`;
  }

  loadSettings() {
    return this.win.invoke('load_settings', {});
  }

  saveSettings(settings) {
    return this.win.invoke('save_settings', { settings });
  }

  onSettingsChanged(callback) {
    return this.on('settings-changed', callback);
  }

  systemDark() {
    return this.win.invoke('system_dark', {});
  }

  onSystemDarkChanged(callback) {
    return this.on('system-dark-changed', callback);
  }

  omarchyTheme() {
    return this.win.invoke('omarchy_theme', {});
  }

  onOmarchyThemeChanged(callback) {
    return this.on('omarchy-theme-changed', callback);
  }

  onFileDrop(callback) {
    return this.on(DROP_EVENT, (drop) => {
      if (drop?.type !== 'drop') return;
      const path = (drop.paths ?? []).find((p) => typeof p === 'string' && isMarkdown(p));
      if (path !== undefined) callback(path);
    });
  }

  setTitle(title) {
    return this.win.call('set_title', { title });
  }

  show() {
    return this.win.call('show', {});
  }

  /** The page's start-up marks, {name: wall-clock ms}, for the host's start-up trace. */
  reportStartup(marks) {
    return this.win.call('startup_marks', { marks });
  }

  close() {
    return this.win.call('close', {});
  }

  startDragging() {
    return this.win.call('start_drag', {});
  }

  toggleMaximize() {
    return this.win.call('toggle_maximize', {});
  }

  openSettings() {
    return this.win.invoke('open_settings_window', {});
  }

  /**
   * Subscribes to a host event of this window. The returned function may be
   * called before the subscription is in place: it is then dropped as soon as
   * it is made, and never delivers.
   */
  on(event, callback) {
    let cancelled = false;
    let unlisten = null;
    this.win
      .listen(event, (payload) => {
        if (!cancelled) callback(payload);
      })
      .then((stop) => {
        if (cancelled) stop();
        else unlisten = stop;
      });
    return () => {
      cancelled = true;
      if (unlisten) {
        unlisten();
        unlisten = null;
      }
    };
  }
}
