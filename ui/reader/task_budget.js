// How much of a long run of work fits in one task. Each piece's cost is
// foretold from the cost per character measured on the pieces before, and a
// task ends before the piece that would take it past its budget, rather than
// after it: a task that overruns holds up the next frame and the keys.

/** How much the latest pieces weigh against the earlier ones in the foretold cost. */
const KEEP = 0.8;

export class TaskBudget {
  /**
   * @param {() => number} limit milliseconds of work per task, read as each task begins
   * @param {() => number} [clock]
   */
  constructor(limit, clock = () => performance.now()) {
    this.taskLimit = limit;
    this.limit = limit();
    this.clock = clock;
    this.started = clock();
    this.pieces = 0;
    this.spent = 0;
    this.size = 0;
  }

  /** A new task starts. */
  begin() {
    this.started = this.clock();
    this.limit = this.taskLimit();
    this.pieces = 0;
  }

  /** Whether a piece of `size` characters still fits in this task; a task's first piece always does. */
  fits(size) {
    if (this.pieces === 0) return true;
    const rate = this.size > 0 ? this.spent / this.size : 0;
    return this.clock() - this.started + size * rate <= this.limit;
  }

  /** Whether this task has used its budget up. */
  usedUp() {
    return this.clock() - this.started >= this.limit;
  }

  /** Does `work` on part of a piece, whose cost its size does not foretell: it fills the task and teaches nothing. */
  fill(work) {
    work();
    this.pieces += 1;
  }

  /** Does `work` on a piece of `size` characters and learns its cost. */
  spend(size, work) {
    const start = this.clock();
    work();
    this.pieces += 1;
    this.spent = this.spent * KEEP + (this.clock() - start);
    this.size = this.size * KEEP + size;
  }
}

/** The longest a wait for a frame lasts: a window not shown yet has its frames held back until it shows. */
export const FRAME_WAIT_LIMIT_MS = 100;

/**
 * Resolves in a task after the window's next frame has been drawn, or after
 * the limit when no frame comes.
 * @param {Window} win
 * @returns {Promise<void>}
 */
export function afterNextFrame(win, limit = FRAME_WAIT_LIMIT_MS) {
  return new Promise((resolve) => {
    const timer = win.setTimeout(resolve, limit);
    win.requestAnimationFrame(() => {
      win.clearTimeout(timer);
      resolve();
    });
  }).then(nextTask);
}

/** Resolvers waiting for the next task, in order; the channel that starts it. */
const waiting = [];
let channel = null;

/**
 * Resolves in a new task, so that what the page has waiting (keys, a frame,
 * timers already due) goes first. A message to the page itself sets a
 * zero-delay timer, which starts it: a chain of such timers set from timers
 * is held back 4 ms a turn once nested, a quarter of each task's time, and
 * messages alone would go before the page's timers, which then waited behind
 * several tasks in a row.
 * @returns {Promise<void>}
 */
export function nextTask() {
  if (typeof MessageChannel !== 'function') return new Promise((resolve) => setTimeout(resolve, 0));
  if (!channel) {
    channel = new MessageChannel();
    channel.port1.onmessage = () => setTimeout(() => waiting.shift()(), 0);
  }
  return new Promise((resolve) => {
    waiting.push(resolve);
    channel.port2.postMessage(null);
  });
}

/**
 * Does `work` in a new task unless `pending` has settled by then: a page
 * waiting for something that does not come at once has time to get ready
 * for it, and one that has it at hand loses none.
 * @param {Promise<unknown>} pending
 * @param {() => void} work
 */
export function whileWaiting(pending, work) {
  let settled = false;
  const settle = () => {
    settled = true;
  };
  pending.then(settle, settle);
  nextTask().then(() => {
    if (!settled) work();
  });
}
