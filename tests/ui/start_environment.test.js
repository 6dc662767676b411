import { describe, expect, it } from 'vitest';
import { environmentAtStart } from '../../ui/reader/start_environment.js';

/** A shell whose answers wait until `answer()`, and whose events `tell` delivers. */
function fakeShell() {
  const listeners = new Map();
  let answer;
  const answered = new Promise((resolve) => (answer = resolve));
  const on = (event) => (callback) => {
    listeners.set(event, callback);
    return () => listeners.delete(event);
  };
  const reply = (value) => answered.then(() => value);
  return {
    loadSettings: () => reply({ style: 'themed' }),
    systemDark: () => reply(false),
    omarchyTheme: () => reply(null),
    onSettingsChanged: on('settings'),
    onSystemDarkChanged: on('dark'),
    onOmarchyThemeChanged: on('omarchy'),
    tell: (event, payload) => listeners.get(event)?.(payload),
    answer,
    listeners,
  };
}

describe('environmentAtStart', () => {
  it('gives the answers when nothing changed meanwhile, and stops listening', async () => {
    const shell = fakeShell();
    const environment = environmentAtStart(shell);
    shell.answer();
    expect(await environment).toEqual({ settings: { style: 'themed' }, systemDark: false, omarchy: null });
    expect(shell.listeners.size).toBe(0);
  });

  it('keeps a change told before the answers came, which may predate it', async () => {
    const shell = fakeShell();
    const environment = environmentAtStart(shell);
    shell.tell('settings', { style: 'clean' });
    shell.tell('dark', true);
    shell.tell('omarchy', { name: 'tokyo' });
    shell.answer();
    expect(await environment).toEqual({ settings: { style: 'clean' }, systemDark: true, omarchy: { name: 'tokyo' } });
  });
});
