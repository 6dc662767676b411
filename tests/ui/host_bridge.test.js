import { describe, expect, it, vi } from 'vitest';
import { createHostBridge, hostBridge } from '../../ui/shared/host_bridge.js';

/** A script message handler double: records each message and answers with `answer(message)`. */
function fakeChannel(answer = () => ({ ok: null })) {
  const messages = [];
  return {
    messages,
    postMessage: vi.fn(async (text) => {
      const message = JSON.parse(text);
      messages.push(message);
      return JSON.stringify(answer(message));
    }),
  };
}

describe('createHostBridge', () => {
  it('sends commands and window operations with the token, arguments defaulting to a map', async () => {
    const channel = fakeChannel();
    const { host } = createHostBridge(channel, 'secret');
    await host.invoke('read_markdown', { path: '/a.md' });
    await host.call('show');
    expect(channel.messages).toEqual([
      { token: 'secret', kind: 'command', name: 'read_markdown', args: { path: '/a.md' } },
      { token: 'secret', kind: 'window', name: 'show', args: {} },
    ]);
  });

  it('resolves with ok and rejects with the error text, also an empty or null one', async () => {
    const answers = [{ ok: { text: '# A' } }, { error: 'File not found: /x.md' }, { ok: null }, { error: '' }];
    const { host } = createHostBridge(fakeChannel(() => answers.shift()), 't');
    await expect(host.invoke('read_markdown', {})).resolves.toEqual({ text: '# A' });
    await expect(host.invoke('read_markdown', {})).rejects.toBe('File not found: /x.md');
    await expect(host.invoke('load_settings', {})).resolves.toBeNull();
    await expect(host.invoke('load_settings', {})).rejects.toBe('');
  });

  it('delivers events to current listeners only, past a throwing one', async () => {
    const { host, emit } = createHostBridge(fakeChannel(), 't');
    const seen = [];
    vi.spyOn(console, 'error').mockImplementation(() => {});
    await host.listen('file-changed', () => {
      throw new Error('listener bug');
    });
    const stop = await host.listen('file-changed', (payload) => seen.push(['a', payload]));
    await host.listen('settings-changed', (payload) => seen.push(['b', payload]));
    emit('file-changed', 1);
    stop();
    emit('file-changed', 2);
    emit('settings-changed', 3);
    emit('nobody-listens', 4);
    expect(seen).toEqual([['a', 1], ['b', 3]]);
    expect(console.error).toHaveBeenCalledTimes(2);
  });
});

describe('hostBridge', () => {
  const pageGlobal = (token) => ({
    __VARNU_TOKEN__: token,
    webkit: { messageHandlers: { varnu: fakeChannel() } },
  });

  it('takes the token off the window and installs the bridge once', async () => {
    const global = pageGlobal('secret');
    const host = hostBridge(global);
    expect('__VARNU_TOKEN__' in global).toBe(false);
    expect(global.__VARNU_HOST__).toBe(host);
    expect(hostBridge(global)).toBe(host);
    await host.invoke('system_dark', {});
    expect(global.webkit.messageHandlers.varnu.messages[0].token).toBe('secret');
  });

  it('hands host events to the listeners through __VARNU_EMIT__', async () => {
    const global = pageGlobal('t');
    const seen = [];
    await hostBridge(global).listen('system-dark-changed', (dark) => seen.push(dark));
    global.__VARNU_EMIT__('system-dark-changed', true);
    expect(seen).toEqual([true]);
  });

  it('installs nothing in a frame without a token or without the handler', () => {
    const frame = pageGlobal(undefined);
    expect(hostBridge(frame)).toBeUndefined();
    expect('__VARNU_HOST__' in frame).toBe(false);
    const noHandler = { __VARNU_TOKEN__: 't' };
    expect(hostBridge(noHandler)).toBeUndefined();
    expect('__VARNU_TOKEN__' in noHandler).toBe(false);
  });
});
