import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Controller } from '../../ui/reader/controller.js';
import { COMMON_RATES, estimateFps, measureFps } from '../../ui/reader/fps.js';
import { Hint } from '../../ui/reader/hint.js';

const frames = (intervals) => intervals.reduce((stamps, dt) => [...stamps, stamps.at(-1) + dt], [1000]);
const steady = (dt, count = 120) => frames(Array(count - 1).fill(dt));

describe('estimateFps', () => {
  it.each([
    ['60 Hz', steady(1000 / 60), 60],
    ['144 Hz', steady(6.944), 144],
    ['a steady 9 ms, near no common rate', steady(9), 111],
    ['60 Hz with one 40 ms frame', frames([...Array(60).fill(16.667), 40, ...Array(58).fill(16.667)]), 60],
    ['59.5 Hz snaps to 60', steady(1000 / 59.5), 60],
  ])('%s gives %i', (_, stamps, rate) => {
    expect(estimateFps(stamps)).toBe(rate);
  });

  it('snaps only to the listed rates', () => {
    expect(COMMON_RATES).toEqual([30, 48, 50, 60, 72, 75, 90, 100, 120, 144, 165, 170, 180, 200, 240, 280, 360]);
  });
});

describe('measureFps', () => {
  it('records 120 frames after skipping 30', async () => {
    let now = 0;
    const raf = vi.fn((callback) => queueMicrotask(() => callback((now += 1000 / 144))));
    expect(await measureFps(120, 30, raf)).toBe(144);
    expect(raf).toHaveBeenCalledTimes(150);
  });
});

describe('Hint', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  it('shows for 1400 ms from its latest call and keeps its text afterwards', () => {
    const hint = new Hint(document.body);
    expect(hint.el.getAttribute('role')).toBe('status');
    hint.show('first');
    vi.advanceTimersByTime(1000);
    hint.show('second');
    vi.advanceTimersByTime(1399);
    expect(hint.el.classList.contains('visible')).toBe(true);
    vi.advanceTimersByTime(1);
    expect(hint.el.classList.contains('visible')).toBe(false);
    expect(hint.el.textContent).toBe('second');
  });
});

describe('Controller appearance', () => {
  const settings = { followSystem: true, appearance: 'light', style: 'clean', themedSource: 'omarchy', palette: 'tokyo-night', fontSize: 17 };

  function controller() {
    const root = document.createElement('main');
    document.body.replaceChildren(root);
    const view = { refreshDiagrams: vi.fn(), marks: () => [] };
    const shell = { saveSettings: vi.fn(() => Promise.resolve(null)) };
    const target = { top: 0, max: 0 };
    return new Controller({ shell, root, target, view, settings, env: { systemDark: false, omarchy: null } });
  }

  it('re-applies nothing for settings identical to its own', () => {
    const c = controller();
    c.updateSettings({ ...settings });
    expect(c.d.view.refreshDiagrams).not.toHaveBeenCalled();
    c.updateSettings({ ...settings, style: 'book' });
    expect(document.documentElement.dataset.style).toBe('book');
    expect(c.d.view.refreshDiagrams).toHaveBeenCalledTimes(1);
  });

  it('merges environment changes and always re-applies', () => {
    const c = controller();
    c.updateEnv({ systemDark: true });
    expect(document.documentElement.dataset.variant).toBe('dark');
    c.updateEnv({ omarchy: null });
    expect(c.env).toEqual({ systemDark: true, omarchy: null });
    expect(c.d.view.refreshDiagrams).toHaveBeenCalledTimes(2);
  });

  it('changes this window at once when saving, and does not wait for the host', () => {
    const c = controller();
    c.save({ ...settings, fontSize: 20 });
    expect(document.documentElement.style.getPropertyValue('--font-size')).toBe('20px');
    expect(c.d.shell.saveSettings).toHaveBeenCalledWith({ ...settings, fontSize: 20 });
  });
});
