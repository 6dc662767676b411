import { describe, expect, it, vi } from 'vitest';
import { DROP_EVENT, Shell } from '../../ui/shared/shell.js';

/** A host bridge double: records calls, and delivers events once subscribed. */
function fakeHost() {
  const listeners = new Map();
  let pendingListens = [];
  return {
    invoke: vi.fn(async (command, args) => (command === 'read_markdown' ? '' : { command, args })),
    call: vi.fn(async (operation, args) => (operation === 'pick_file' ? args.answer ?? null : null)),
    listen(event, callback) {
      const subscribed = new Promise((resolve) => pendingListens.push(resolve));
      return subscribed.then(() => {
        listeners.set(event, [...(listeners.get(event) ?? []), callback]);
        return () => listeners.set(event, (listeners.get(event) ?? []).filter((c) => c !== callback));
      });
    },
    /** Completes every subscription made so far. */
    async settle() {
      const resolves = pendingListens;
      pendingListens = [];
      resolves.forEach((resolve) => resolve());
      await new Promise((r) => setTimeout(r, 0));
    },
    emit(event, payload) {
      for (const callback of listeners.get(event) ?? []) callback(payload);
    },
  };
}

describe('Shell', () => {
  it.each([
    ['macos', '', 'macos'],
    ['linux', 'Macintosh', 'linux'],
    ['windows', 'Mozilla/5.0 (Macintosh; Intel Mac OS X)', 'macos'],
    [undefined, 'Mozilla/5.0 (X11; Linux x86_64)', 'linux'],
  ])('with the platform global %j and user agent %j is %j', (declared, userAgent, platform) => {
    const shell = new Shell({ host: fakeHost(), global: { __VARNU_PLATFORM__: declared }, userAgent });
    expect(shell.platform).toBe(platform);
  });

  it('reads the file global, null when absent', () => {
    expect(new Shell({ host: fakeHost(), global: { __VARNU_FILE__: '/a.md' } }).initialFile()).toBe('/a.md');
    expect(new Shell({ host: fakeHost(), global: {} }).initialFile()).toBeNull();
  });

  it('reads the error global, null when absent', () => {
    expect(new Shell({ host: fakeHost(), global: { __VARNU_ERROR__: 'No README in /d' } }).initialError())
      .toBe('No README in /d');
    expect(new Shell({ host: fakeHost(), global: {} }).initialError()).toBeNull();
  });

  it('passes commands and their arguments through unchanged', async () => {
    const host = fakeHost();
    const shell = new Shell({ host, global: {} });
    await shell.readMarkdown('/a.md');
    await shell.openPaths(['/b.md']);
    await shell.saveSettings({ style: 'book' });
    await shell.systemDark();
    expect(host.invoke.mock.calls).toEqual([
      ['read_markdown', { path: '/a.md' }],
      ['open_paths', { paths: ['/b.md'] }],
      ['save_settings', { settings: { style: 'book' } }],
      ['system_dark', {}],
    ]);
  });

  it('answers the next read of a path read early from that read, and reads anew after it', async () => {
    const host = fakeHost();
    host.invoke.mockImplementation(async (command, { path }) =>
      (command === 'read_opening' ? { text: `text of ${path}`, opening: [] } : `read ${path}`));
    const shell = new Shell({ host, global: {} });
    expect(await shell.readOpeningEarly('/a.md')).toEqual({ text: 'text of /a.md', opening: [] });
    expect(await shell.readMarkdown('/a.md')).toBe('text of /a.md');
    expect(await shell.readMarkdown('/a.md')).toBe('read /a.md');
    shell.readOpeningEarly('/b.md');
    expect(await shell.readMarkdown('/c.md')).toBe('read /c.md');
    expect(host.invoke.mock.calls).toEqual([
      ['read_opening', { path: '/a.md' }],
      ['read_markdown', { path: '/a.md' }],
      ['read_opening', { path: '/b.md' }],
      ['read_markdown', { path: '/c.md' }],
    ]);
  });

  it('fetches a long text from the URL the host hands it over at, as the host decoded it', async () => {
    const host = fakeHost();
    host.invoke.mockImplementation(async (command) =>
      (command === 'read_opening' ? { text: { url: 'varnu://app/texts/b' }, opening: ['slice'] } : { url: 'varnu://app/texts/a' }));
    const bodies = { 'varnu://app/texts/a': '\uFEFF# A long text', 'varnu://app/texts/b': 'é' };
    const fetchUrl = vi.fn(async (url) => (url in bodies ? new Response(bodies[url]) : new Response('', { status: 404 })));
    const shell = new Shell({ host, global: {}, fetchUrl });
    expect(await shell.readMarkdown('/a.md')).toBe('\uFEFF# A long text');
    expect(await shell.readOpeningEarly('/b.md')).toEqual({ text: 'é', opening: ['slice'] });
    expect(fetchUrl.mock.calls).toEqual([['varnu://app/texts/a'], ['varnu://app/texts/b']]);
    host.invoke.mockResolvedValue({ url: 'varnu://app/texts/gone' });
    await expect(shell.readMarkdown('/c.md')).rejects.toThrow('could not be fetched (404)');
  });

  it('gives a very long text\'s start, handed over in the reply, before the text is fetched', async () => {
    const host = fakeHost();
    host.invoke.mockImplementation(async (command) => {
      const handed = { url: 'varnu://app/texts/a', start: '# Start\n' };
      return command === 'read_opening' ? { text: handed, opening: [] } : handed;
    });
    const events = [];
    const fetchUrl = async () => {
      events.push('fetched');
      return new Response('# Start\nand the rest');
    };
    const shell = new Shell({ host, global: {}, fetchUrl });
    const onStart = (start) => events.push(start);
    expect(await shell.readMarkdown('/a.md', onStart)).toBe('# Start\nand the rest');
    expect((await shell.readOpeningEarly('/b.md', onStart)).text).toBe('# Start\nand the rest');
    expect(events).toEqual(['# Start\n', 'fetched', '# Start\n', 'fetched']);
    // Without a taker, the start is not needed.
    await expect(shell.readMarkdown('/c.md')).resolves.toBe('# Start\nand the rest');
  });

  it('opens absolute paths as files and everything else as URLs', async () => {
    const host = fakeHost();
    const shell = new Shell({ host, global: {} });
    await shell.openExternal('/docs/a.pdf');
    await shell.openExternal('https://example.org');
    await shell.revealFile('/docs/a.zip');
    expect(host.call.mock.calls).toEqual([
      ['open_file', { path: '/docs/a.pdf' }],
      ['open_url', { url: 'https://example.org' }],
      ['reveal_files', { paths: ['/docs/a.zip'] }],
    ]);
  });

  it('resolves pickFile to null unless one path comes back', async () => {
    const host = fakeHost();
    const shell = new Shell({ host, global: {} });
    host.call.mockResolvedValueOnce('/a.md').mockResolvedValueOnce(null).mockResolvedValueOnce(['/a.md', '/b.md']);
    expect(await shell.pickFile('/docs')).toBe('/a.md');
    expect(await shell.pickFile()).toBeNull();
    expect(await shell.pickFile()).toBeNull();
    expect(host.call.mock.calls.slice(0, 2)).toEqual([
      ['pick_file', { folder: '/docs' }],
      ['pick_file', {}],
    ]);
  });

  it('rejects with the host error unchanged', async () => {
    const host = fakeHost();
    host.invoke.mockRejectedValueOnce('File not found: /x.md');
    await expect(new Shell({ host, global: {} }).readMarkdown('/x.md')).rejects.toBe('File not found: /x.md');
  });

  it('encodes the whole path as one component for local images', () => {
    expect(new Shell({ host: fakeHost(), global: {} }).imageUrl('/home/u/My Pics/a#1.png'))
      .toBe('asset://localhost/%2Fhome%2Fu%2FMy%20Pics%2Fa%231.png');
  });

  describe('subscriptions', () => {
    it('never deliver when cancelled before they are in place', async () => {
      const host = fakeHost();
      const shell = new Shell({ host, global: {} });
      const seen = [];
      const stop = shell.onSettingsChanged((s) => seen.push(s));
      stop();
      await host.settle();
      host.emit('settings-changed', { style: 'book' });
      expect(seen).toEqual([]);
    });

    it('deliver payloads until unsubscribed', async () => {
      const host = fakeHost();
      const shell = new Shell({ host, global: {} });
      const seen = [];
      const stop = shell.onSystemDarkChanged((dark) => seen.push(dark));
      const changed = vi.fn();
      shell.onFileChanged(changed);
      await host.settle();
      host.emit('system-dark-changed', true);
      host.emit('file-changed', null);
      stop();
      host.emit('system-dark-changed', false);
      expect(seen).toEqual([true]);
      expect(changed).toHaveBeenCalledWith();
    });

    it.each([
      [{ type: 'drop', paths: ['/a/pic.PNG', '/a/notes.MD', '/a/b.md'] }, ['/a/notes.MD']],
      [{ type: 'drop', paths: ['/a/pic.png', '/a/data.zip'] }, []],
      [{ type: 'over', paths: ['/a/b.md'] }, []],
      [{ type: 'drop', paths: [] }, []],
    ])('hand over the first Markdown file of a drop: %j', async (drop, expected) => {
      const host = fakeHost();
      const shell = new Shell({ host, global: {} });
      const opened = [];
      shell.onFileDrop((path) => opened.push(path));
      await host.settle();
      host.emit(DROP_EVENT, drop);
      expect(opened).toEqual(expected);
    });
  });
});
