import { describe, expect, it } from 'vitest';
import { REST_AFTER_MS, ReaderActivity } from '../../ui/reader/reader_activity.js';

/** An activity on a clock the test moves, in a window of its own. */
function activityAt() {
  let now = 1000;
  const win = new EventTarget();
  const activity = new ReaderActivity(win, () => now);
  const after = (ms) => {
    now += ms;
    return activity.rests();
  };
  return { activity, win, after };
}

describe('ReaderActivity', () => {
  it.each(['keydown', 'wheel', 'pointerdown', 'scroll'])('is active for a while after a %s', (type) => {
    const { win, after } = activityAt();
    expect(after(0)).toBe(true);
    win.dispatchEvent(new Event(type));
    expect(after(REST_AFTER_MS - 1)).toBe(false);
    expect(after(1)).toBe(true);
  });

  it('is active for a while after something it is told of (a document opening)', () => {
    const { activity, after } = activityAt();
    activity.note();
    expect(after(REST_AFTER_MS - 1)).toBe(false);
    expect(after(1)).toBe(true);
  });

  it('stays at rest through input that does not move the view', () => {
    const { win, after } = activityAt();
    for (const type of ['pointermove', 'keyup', 'focus']) win.dispatchEvent(new Event(type));
    expect(after(0)).toBe(true);
  });
});
