// How much of a long run of work fits in one task. Each piece's cost is
// foretold from the cost per character measured on the pieces before, and a
// task ends before the piece that would take it past its budget, rather than
// after it: a task that overruns holds up the next frame and the keys.

/** How much the latest pieces weigh against the earlier ones in the foretold cost. */
const KEEP = 0.8;

export class TaskBudget {
  /**
   * @param {number} limit milliseconds of work per task
   * @param {() => number} [clock]
   */
  constructor(limit, clock = () => performance.now()) {
    this.limit = limit;
    this.clock = clock;
    this.started = clock();
    this.pieces = 0;
    this.spent = 0;
    this.size = 0;
  }

  /** A new task starts. */
  begin() {
    this.started = this.clock();
    this.pieces = 0;
  }

  /** Whether a piece of `size` characters still fits in this task; a task's first piece always does. */
  fits(size) {
    if (this.pieces === 0) return true;
    const rate = this.size > 0 ? this.spent / this.size : 0;
    return this.clock() - this.started + size * rate <= this.limit;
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
