import { describe, expect, it } from 'vitest';
import { FRAME_WAIT_LIMIT_MS, TaskBudget, afterNextFrame, nextTask, whileWaiting } from '../../ui/reader/task_budget.js';

/** A budget on a clock that each piece of work moves on by its cost. */
function budgetOf(limit) {
  let now = 0;
  const budget = new TaskBudget(typeof limit === 'function' ? limit : () => limit, () => now);
  const work = (size, cost) => budget.spend(size, () => { now += cost; });
  const part = (cost) => budget.fill(() => { now += cost; });
  return { budget, work, part };
}

describe('TaskBudget', () => {
  it('ends a task before the piece that would take it past the limit, foretold from the cost per character', () => {
    const { budget, work } = budgetOf(12);
    budget.begin();
    work(1000, 4);
    // 4 ms spent, 4 ms foretold: fits; 4 + 10 ms would not.
    expect([budget.fits(1000), budget.fits(2000), budget.fits(2500)]).toEqual([true, true, false]);
    work(1000, 4);
    expect([budget.fits(1000), budget.fits(1001)]).toEqual([true, false]);
  });

  it('always lets a task take its first piece, however costly', () => {
    const { budget, work } = budgetOf(12);
    work(1000, 40);
    budget.begin();
    expect(budget.fits(100_000)).toBe(true);
  });

  it('counts part of a piece against the task without learning a cost from it', () => {
    const { budget, work, part } = budgetOf(12);
    work(1000, 1);
    budget.begin();
    part(8);
    // Still 1 µs a character: 8 + 3 ms fits, 8 + 5 ms would not.
    expect([budget.usedUp(), budget.fits(3000), budget.fits(5000)]).toEqual([false, true, false]);
    part(4);
    expect(budget.usedUp()).toBe(true);
  });

  it('takes the limit of a task as the task begins, not while it runs', () => {
    let limit = 12;
    const { budget, work } = budgetOf(() => limit);
    budget.begin();
    work(1000, 1);
    limit = 30;
    // Still the 12 ms of this task: 20 ms of work do not fit.
    expect(budget.fits(20_000)).toBe(false);
    budget.begin();
    work(1000, 1);
    expect([budget.fits(29_000), budget.fits(30_000)]).toEqual([true, false]);
  });

  it('follows a cost that grows as the document does', () => {
    const { budget, work } = budgetOf(12);
    for (let i = 0; i < 10; i += 1) work(1000, 1);
    for (let i = 0; i < 3; i += 1) work(1000, 5);
    budget.begin();
    work(1000, 5);
    // Foretold near the recent 5 ms a piece, not the 2 ms average of all.
    expect([budget.fits(2000), budget.fits(2500)]).toEqual([true, false]);
  });
});

describe('nextTask', () => {
  it('resolves in a later task, after the timers already due, in the order asked', async () => {
    const order = [];
    setTimeout(() => order.push('timer'), 0);
    const turns = [nextTask().then(() => order.push('first')), nextTask().then(() => order.push('second'))];
    await Promise.resolve();
    order.push('same task');
    await Promise.all(turns);
    expect(order).toEqual(['same task', 'timer', 'first', 'second']);
  });
});

describe('afterNextFrame', () => {
  /** A window whose frames come only when `frame()` is called, and whose timers only when `elapse(ms)` is. */
  function windowWithFrames() {
    const callbacks = [];
    const timers = new Map();
    let now = 0;
    let ids = 0;
    return {
      win: {
        requestAnimationFrame: (callback) => callbacks.push(callback),
        setTimeout: (callback, delay) => {
          ids += 1;
          timers.set(ids, { callback, at: now + delay });
          return ids;
        },
        clearTimeout: (id) => timers.delete(id),
      },
      frame: () => callbacks.splice(0).forEach((callback) => callback(0)),
      elapse: (ms) => {
        now += ms;
        for (const [id, { callback, at }] of timers) {
          if (at > now) continue;
          timers.delete(id);
          callback();
        }
      },
      timers,
    };
  }

  it.each([
    ['after the next frame', true],
    ['after the limit when no frame comes (a window not shown yet)', false],
  ])('resolves %s, in a task of its own', async (_, framed) => {
    const { win, frame, elapse, timers } = windowWithFrames();
    let resolved = false;
    const waiting = afterNextFrame(win).then(() => (resolved = true));
    elapse(FRAME_WAIT_LIMIT_MS - 1);
    await nextTask();
    expect(resolved).toBe(false);
    if (framed) frame();
    else elapse(1);
    await waiting;
    expect(resolved).toBe(true);
    // A frame after the limit, or the limit after the frame, resolves nothing twice.
    if (framed) elapse(1);
    else frame();
    expect(timers.size).toBe(0);
  });
});

describe('whileWaiting', () => {
  const never = () => new Promise(() => {});
  it.each([
    ['still pending after a task: the work is done', never, true],
    ['settling only after the work would start: the work is done', () => nextTask().then(nextTask), true],
    ['at hand already: nothing is done', () => Promise.resolve('text'), false],
    ['failed already: nothing is done', () => Promise.reject(new Error('missing')), false],
  ])('with what is waited for %s', async (_, pending, done) => {
    let worked = false;
    whileWaiting(pending(), () => (worked = true));
    await nextTask();
    await nextTask();
    expect(worked).toBe(done);
  });
});
