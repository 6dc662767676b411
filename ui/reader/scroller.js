/**
 * Animated vertical scrolling: held-key glides and eased jumps, driven by
 * animation frames. The display's frame period is learned from the frame
 * timestamps so that a cruising hold moves the same whole number of pixels
 * on every display frame, free of timer jitter.
 */

/** @typedef {import('./scroll_target.js').ScrollTarget} ScrollTarget */

const JUMP_MS = 200;
/** Longest time step of one frame, and longest delta that may teach the period. */
const MAX_FRAME_MS = 50;
const MIN_LEARNABLE_MS = 3;
/** Deltas gathered before the period is first set. */
const PERIOD_SAMPLES = 8;
const INITIAL_PERIOD_MS = 1000 / 60;
const ACCEPT_BAND = 0.4;
const RELEARN_AFTER = 30;
const RAMP_MS = 120;
const COAST_MS = 160;

const easeOutCubic = (t) => 1 - (1 - t) ** 3;
const roundHalfUp = (x) => Math.floor(x + 0.5);

/**
 * @typedef {object} ScrollerOptions
 * @property {(callback: (now: number) => void) => unknown} [raf] request an animation frame
 * @property {(id: unknown) => void} [cancelRaf] withdraw a frame request
 * @property {boolean} [reducedMotion] jumps are instant and holds have no ramps
 * @property {number} [holdSpeed] cruising speed of a hold in px/s
 */

export class Scroller {
  /**
   * @param {ScrollTarget} target
   * @param {ScrollerOptions} [options]
   */
  constructor(target, { raf, cancelRaf, reducedMotion = false, holdSpeed = 900 } = {}) {
    this.target = target;
    // Looked up at call time so the module loads where no page exists.
    this.raf = raf ?? ((callback) => globalThis.requestAnimationFrame(callback));
    this.cancelRaf = cancelRaf ?? ((id) => globalThis.cancelAnimationFrame(id));
    this.speed = holdSpeed / 1000;
    this.reducedMotion = reducedMotion;
    /** @type {'idle' | 'hold' | 'jump'} */
    this.mode = 'idle';
    this.frameId = null;
    this.lastT = null;
    this.pos = 0;
    this.dir = 1;
    this.velocity = 0;
    this.holding = false;
    this.cruiseStep = null;
    this.from = 0;
    this.to = 0;
    this.jumpElapsed = 0;
    /** @type {(() => number) | null} */
    this.goal = null;
    this.period = INITIAL_PERIOD_MS;
    /** @type {number[]} */
    this.samples = [];
    this.rejected = 0;
    // One callback for every frame request, so frames allocate nothing.
    this.onFrame = (now) => this.tick(now);
  }

  get animating() {
    return this.mode !== 'idle';
  }

  /** @param {1 | -1} dir +1 down the document */
  startHold(dir) {
    const wasHolding = this.mode === 'hold';
    if (this.mode === 'idle') this.pos = this.target.top;
    if (!wasHolding || dir !== this.dir) this.velocity = this.reducedMotion ? this.speed : 0;
    this.mode = 'hold';
    this.dir = dir;
    this.holding = true;
    this.schedule();
  }

  stopHold() {
    if (this.mode !== 'hold') return;
    this.holding = false;
    if (this.reducedMotion) this.stop();
  }

  /** Jump relative to where the scroller is heading, so repeated requests add up. */
  scrollBy(delta) {
    const base = this.mode === 'jump' ? this.to : this.mode === 'hold' ? this.pos : this.target.top;
    this.jumpTo(base + delta);
  }

  /**
   * @param {number | (() => number)} y a destination, or one asked again on
   *   every frame (content that moves while the view travels, such as
   *   wrappers laid out on the way, moves it too)
   */
  scrollTo(y) {
    this.jumpTo(y);
  }

  jumpTo(y) {
    this.goal = typeof y === 'function' ? y : null;
    const destination = this.clamp(this.goal ? this.goal() : y);
    if (this.reducedMotion) {
      this.stop();
      this.pos = destination;
      this.target.top = destination;
      return;
    }
    if (this.mode === 'idle') this.pos = this.target.top;
    this.mode = 'jump';
    this.holding = false;
    this.from = this.pos;
    this.to = destination;
    this.jumpElapsed = 0;
    this.schedule();
  }

  cancel() {
    this.stop();
  }

  /** The content moved under the view by `delta` (and the view with it): a running animation follows. */
  shiftBy(delta) {
    this.pos += delta;
    this.from += delta;
    this.to += delta;
  }

  clamp(y) {
    return Math.min(Math.max(0, y), this.target.max);
  }

  stop() {
    this.mode = 'idle';
    this.goal = null;
    this.holding = false;
    this.velocity = 0;
    this.lastT = null;
    if (this.frameId !== null) this.cancelRaf(this.frameId);
    this.frameId = null;
  }

  schedule() {
    if (this.frameId === null) this.frameId = this.raf(this.onFrame);
  }

  /** @param {number} now frame timestamp in ms */
  tick(now) {
    this.frameId = null;
    const dt = this.lastT === null
      ? this.period
      : Math.min(Math.max(now - this.lastT, 0), MAX_FRAME_MS);
    this.lastT = now;
    this.learnPeriod(dt);
    const frames = this.framesIn(dt);
    const step = frames === null ? dt : frames * this.period;
    if (this.mode === 'hold') this.stepHold(step, frames);
    else if (this.mode === 'jump') this.stepJump(step);
    if (this.mode === 'idle') this.lastT = null;
    else this.schedule();
  }

  learnPeriod(dt) {
    if (dt < MIN_LEARNABLE_MS || dt > MAX_FRAME_MS) return;
    if (this.samples.length < PERIOD_SAMPLES) {
      this.samples.push(dt);
      if (this.samples.length === PERIOD_SAMPLES) {
        const sorted = [...this.samples].sort((a, b) => a - b);
        this.period = (sorted[3] + sorted[4]) / 2;
      }
      return;
    }
    if (Math.abs(dt - this.period) < ACCEPT_BAND * this.period) {
      this.period = 0.9 * this.period + 0.1 * dt;
      this.rejected = 0;
      return;
    }
    this.rejected += 1;
    if (this.rejected > RELEARN_AFTER) {
      // Likely a display with another refresh rate: learn it afresh.
      this.samples = [];
      this.rejected = 0;
    }
  }

  /** How many display frames dt spans, or null when unknown or off the beat. */
  framesIn(dt) {
    if (this.samples.length < PERIOD_SAMPLES) return null;
    const frames = Math.max(1, roundHalfUp(dt / this.period));
    const tolerance = Math.min(2.5, 0.3 * this.period);
    return Math.abs(dt - frames * this.period) <= tolerance ? frames : null;
  }

  stepHold(step, frames) {
    const old = this.velocity;
    const next = this.holding
      ? Math.min(this.speed, old + (this.speed / RAMP_MS) * step)
      : Math.max(0, old - (this.speed / COAST_MS) * step);
    this.velocity = next;
    const cruising = old === this.speed && next === this.speed && frames !== null;
    if (!cruising) this.cruiseStep = null;
    else if (this.cruiseStep === null) this.cruiseStep = Math.max(1, roundHalfUp(this.speed * this.period));
    const distance = cruising ? this.cruiseStep * frames : ((old + next) / 2) * step;
    this.pos = this.clamp(this.pos + this.dir * distance);
    this.target.top = this.pos;
    const atEdge = this.pos === 0 || this.pos === this.target.max;
    if (!this.holding && (next === 0 || atEdge)) this.stop();
  }

  stepJump(step) {
    if (this.goal) this.to = this.clamp(this.goal());
    this.jumpElapsed += step;
    const progress = Math.min(1, this.jumpElapsed / JUMP_MS);
    this.pos = progress === 1 ? this.to : this.from + (this.to - this.from) * easeOutCubic(progress);
    this.target.top = this.pos;
    if (progress === 1) this.stop();
  }
}
