// The page half of the command bridge. The host sets the window's token as
// window.__VARNU_TOKEN__ in the main frame alone, before any page script
// runs; installing the bridge takes it off the window, so later scripts and
// other frames never see it, and every message to the host carries it.
// Messages are JSON texts {token, kind, name, args}; the host answers each
// with {"ok": value} or {"error": text}.
const TOKEN = '__VARNU_TOKEN__';
const HANDLER = 'varnu';

/**
 * The bridge over one message channel.
 * @param {{postMessage(text: string): Promise<string>}} channel the script message handler
 * @param {string} token the window's token
 * @returns {{host: object, emit(event: string, payload: unknown): void}}
 *   host: invoke(command, args), call(operation, args) and listen(event, callback);
 *   emit: how the host delivers an event to the listeners
 */
export function createHostBridge(channel, token) {
  // Taken now: a later change to the handler object does not see the token.
  const send = channel.postMessage.bind(channel);
  const post = async (kind, name, args) => {
    const reply = await send(JSON.stringify({ token, kind, name, args: args ?? {} }));
    const answer = JSON.parse(reply);
    if (Object.hasOwn(answer, 'error')) throw answer.error;
    return answer.ok;
  };
  const listeners = new Map();
  const emit = (event, payload) => {
    for (const callback of [...(listeners.get(event) ?? [])]) {
      try {
        callback(payload);
      } catch (error) {
        console.error(error);
      }
    }
  };
  const listen = (event, callback) => {
    let set = listeners.get(event);
    if (!set) listeners.set(event, (set = new Set()));
    const entry = (payload) => callback(payload);
    set.add(entry);
    return Promise.resolve(() => set.delete(entry));
  };
  const host = Object.freeze({
    invoke: (command, args) => post('command', command, args),
    call: (operation, args) => post('window', operation, args),
    listen,
  });
  return { host, emit };
}

/**
 * The page's bridge, installed on first use as window.__VARNU_HOST__ (and
 * window.__VARNU_EMIT__ for the host's events). Undefined in a frame the host
 * gave no token.
 */
export function hostBridge(global = globalThis) {
  if (global.__VARNU_HOST__) return global.__VARNU_HOST__;
  const token = global[TOKEN];
  delete global[TOKEN];
  const channel = global.webkit?.messageHandlers?.[HANDLER];
  if (typeof token !== 'string' || !channel) return undefined;
  const { host, emit } = createHostBridge(channel, token);
  Object.defineProperty(global, '__VARNU_HOST__', { value: host });
  Object.defineProperty(global, '__VARNU_EMIT__', { value: emit });
  return host;
}
