import { describe, expect, it } from 'vitest';
import { Scroller } from '../../ui/reader/scroller.js';

const HZ60 = 1000 / 60;
const HZ144 = 1000 / 144;

/** Frame requests held in a queue that the test flushes with chosen timestamps. */
function fakeFrames() {
  let nextId = 1;
  const queue = new Map();
  let now = 0;
  return {
    raf(callback) {
      const id = nextId;
      nextId += 1;
      queue.set(id, callback);
      return id;
    },
    cancelRaf(id) {
      queue.delete(id);
    },
    get pending() {
      return queue.size;
    },
    get now() {
      return now;
    },
    /** Runs the requests outstanding now, at time t. */
    flush(t) {
      now = t;
      const callbacks = [...queue.values()];
      queue.clear();
      for (const callback of callbacks) callback(t);
    },
    /** Runs `count` frames spaced `gap` ms apart after the last one. */
    advance(count, gap) {
      for (let i = 0; i < count; i += 1) this.flush(now + gap);
    },
  };
}

/** Clamps `top` into [0, max] like the engine does, and logs every write. */
function fakeTarget(top = 0, max = 10_000) {
  return {
    max,
    value: top,
    writes: [],
    get top() {
      return this.value;
    },
    set top(y) {
      this.value = Math.min(Math.max(0, y), this.max);
      this.writes.push(this.value);
    },
  };
}

function setup({ top = 0, max = 10_000, ...options } = {}) {
  const frames = fakeFrames();
  const target = fakeTarget(top, max);
  const scroller = new Scroller(target, { raf: frames.raf, cancelRaf: frames.cancelRaf, ...options });
  return { frames, target, scroller };
}

/** Flushes frames `gap` ms apart until the scroller goes idle; returns how many ran. */
function runToIdle(scroller, frames, gap = HZ60) {
  let count = 0;
  while (scroller.animating) {
    expect(count).toBeLessThan(1000);
    frames.flush(frames.now + gap);
    count += 1;
  }
  return count;
}

/** Per-frame movement of `target.top` over `count` frames. */
function stepsOver(frames, target, count, gap) {
  const steps = [];
  for (let i = 0; i < count; i += 1) {
    const before = target.top;
    frames.flush(frames.now + gap);
    steps.push(target.top - before);
  }
  return steps;
}

describe('holds', () => {
  it.each([
    ['upward at the top', 0, -1],
    ['downward at the bottom', 500, 1],
  ])('%s do not move, wait for release, then go idle at once', (_, top, dir) => {
    const { frames, target, scroller } = setup({ top, max: 500 });
    scroller.startHold(dir);
    frames.advance(20, HZ60);
    expect(target.top).toBe(top);
    expect(scroller.mode).toBe('hold');
    expect(frames.pending).toBe(1);

    scroller.stopHold();
    frames.advance(1, HZ60);
    expect(scroller.mode).toBe('idle');
    expect(frames.pending).toBe(0);
    expect(target.top).toBe(top);
  });

  it('ramps from rest over about 54 px and coasts from full speed over about 72 px', () => {
    // 1 ms frames teach no period, so every step is the frame's own time step
    // and the step in which the ramp ends adds less than 1 ms at full speed.
    const { frames, target, scroller } = setup({ top: 1000 });
    scroller.startHold(1);
    while (scroller.velocity < scroller.speed) frames.advance(1, 1);
    const ramp = target.top - 1000;
    expect(ramp).toBeGreaterThan(53.99);
    expect(ramp).toBeLessThan(54.9);

    frames.advance(5, 1);
    const released = target.top;
    scroller.stopHold();
    runToIdle(scroller, frames, 1);
    const coast = target.top - released;
    expect(coast).toBeGreaterThan(71.99);
    expect(coast).toBeLessThan(72.9);
  });

  it('keeps the velocity on a repeated start in the same direction and restarts it on a reversal', () => {
    const { frames, scroller } = setup({ top: 1000 });
    scroller.startHold(1);
    frames.advance(20, HZ60);
    scroller.stopHold();
    frames.advance(2, HZ60);
    const coasting = scroller.velocity;
    expect(coasting).toBeGreaterThan(0);

    scroller.startHold(1);
    expect(scroller.velocity).toBe(coasting);
    scroller.startHold(-1);
    expect(scroller.velocity).toBe(0);
    expect(frames.pending).toBe(1);
  });

  it('leaves a jump that took over from the hold alone on release', () => {
    const { frames, target, scroller } = setup({ top: 1000 });
    scroller.startHold(1);
    frames.advance(3, HZ60);
    scroller.scrollTo(0);
    scroller.stopHold();
    expect(scroller.mode).toBe('jump');
    runToIdle(scroller, frames);
    expect(target.top).toBe(0);
  });
});

describe('cruising', () => {
  it.each([
    ['60 Hz', HZ60, 15],
    ['144 Hz', HZ144, 6],
  ])('moves a constant whole step per frame at %s', (_, period, step) => {
    const { frames, target, scroller } = setup({ top: 0, max: 100_000 });
    scroller.startHold(1);
    frames.advance(40, period);
    expect(scroller.cruiseStep).toBe(step);
    expect(stepsOver(frames, target, 10, period)).toEqual(Array(10).fill(step));
    // A frame that comes two periods late advances two steps.
    expect(stepsOver(frames, target, 1, 2 * period)).toEqual([2 * step]);
  });

  it.each([
    ['2 ms late still counts as one frame', 2, 15],
    ['4 ms late moves by its own time step', 4, 0.9 * (HZ60 + 4)],
  ])('a frame %s', (_, late, distance) => {
    const { frames, target, scroller } = setup({ top: 0, max: 100_000 });
    scroller.startHold(1);
    frames.advance(30, HZ60);
    expect(stepsOver(frames, target, 1, HZ60 + late)[0]).toBeCloseTo(distance, 9);
  });

  it('does not cruise until eight frame deltas have been gathered', () => {
    const { frames, target, scroller } = setup({ top: 0, reducedMotion: true });
    scroller.startHold(1);
    const gaps = [16, 17.3, 16.2, 17.1, 16.4, 17, 16.5, 16.9, 16.3, 17.2];
    const steps = gaps.map((gap) => stepsOver(frames, target, 1, gap)[0]);
    // The first frame assumes one 60 Hz period; the next six use their own time step.
    expect(steps[0]).toBeCloseTo(15, 9);
    for (let i = 1; i < 7; i += 1) expect(steps[i]).toBeCloseTo(0.9 * gaps[i], 9);
    for (const step of steps.slice(7)) expect(step).toBeCloseTo(15, 9);
    expect(scroller.cruiseStep).toBe(15);
  });
});

describe('frame period', () => {
  it('is set to the median of the first eight usable deltas; stray deltas teach nothing', () => {
    const { scroller } = setup();
    for (const dt of [16, 2, 51, 17, 16.3, 40, 3.5, 16.5, 17, 16]) scroller.learnPeriod(dt);
    expect(scroller.samples).toHaveLength(8);
    expect(scroller.period).toBeCloseTo(16.4, 9);
  });

  it('counts a 120 ms gap as 50 ms', () => {
    const { frames, target, scroller } = setup({ top: 0, max: 1000 });
    scroller.scrollTo(1000);
    frames.flush(1000);
    frames.flush(1120);
    const elapsed = (HZ60 + 50) / 200;
    expect(target.top).toBeCloseTo(1000 * (1 - (1 - elapsed) ** 3), 9);
  });

  it('is learned afresh after 31 consecutive deltas outside the accept band', () => {
    const { frames, scroller } = setup({ top: 0, max: 1_000_000 });
    scroller.startHold(1);
    frames.advance(20, HZ60);
    expect(scroller.period).toBeCloseTo(HZ60, 6);

    frames.advance(30, HZ144);
    expect(scroller.samples).toHaveLength(8);
    expect(scroller.rejected).toBe(30);
    frames.advance(1, HZ144);
    expect(scroller.samples).toHaveLength(0);
    expect(scroller.rejected).toBe(0);
    expect(scroller.period).toBeCloseTo(HZ60, 6);

    frames.advance(8, HZ144);
    expect(scroller.period).toBeCloseTo(HZ144, 6);
    frames.advance(5, HZ144);
    expect(scroller.cruiseStep).toBe(6);
  });
});

describe('jumps', () => {
  it.each([
    ['add up from the destination', 100, 1000, 900],
    ['are clamped to the end', 500, 1000, 1000],
  ])('two half-page requests %s', (_, top, max, end) => {
    const { frames, target, scroller } = setup({ top, max });
    scroller.scrollBy(400);
    frames.advance(2, HZ60);
    scroller.scrollBy(400);
    expect(scroller.to).toBe(end);
    runToIdle(scroller, frames);
    expect(target.top).toBe(end);
  });

  it('to the current position still runs 200 ms of frames', () => {
    const { frames, target, scroller } = setup({ top: 300, max: 1000 });
    frames.flush(1000);
    scroller.scrollTo(300);
    const count = runToIdle(scroller, frames, 10);
    // The first frame assumes one period; the rest are 10 ms apart.
    expect(HZ60 + 10 * (count - 1)).toBeGreaterThanOrEqual(200);
    expect(count).toBe(20);
    expect(target.writes).toEqual(Array(count).fill(300));
  });

  it('lands exactly on the destination with eased steps', () => {
    // From 995.19, from + (to - from) would end 4e-14 px off.
    const { frames, target, scroller } = setup({ top: 995.19, max: 1000 });
    scroller.scrollTo(237.08);
    runToIdle(scroller, frames, HZ60);
    const moves = target.writes.slice(1).map((y, i) => target.writes[i] - y);
    expect(target.top).toBe(237.08);
    expect(moves.every((move, i) => i === 0 || move <= moves[i - 1])).toBe(true);
  });

  it('keeps the destination clamped at the start when the document grows', () => {
    const { frames, target, scroller } = setup({ top: 0, max: 1000 });
    scroller.scrollTo(5000);
    frames.advance(2, HZ60);
    target.max = 8000;
    runToIdle(scroller, frames);
    expect(target.top).toBe(1000);
  });

  it('asks a destination given as a function again on every frame, and lands on its last answer', () => {
    const { frames, target, scroller } = setup({ top: 0, max: 1000 });
    let goal = 600;
    scroller.scrollTo(() => goal);
    frames.advance(3, HZ60);
    // Content laid out on the way moved the destination down, and the document grew.
    target.max = 3000;
    goal = 2400;
    runToIdle(scroller, frames);
    expect(target.top).toBe(2400);
  });

  it('follows content that moved under the view while it travels', () => {
    const { frames, target, scroller } = setup({ top: 0, max: 5000 });
    scroller.scrollTo(1000);
    frames.advance(3, HZ60);
    const before = target.top;
    target.top += 300;
    scroller.shiftBy(300);
    frames.advance(1, HZ60);
    expect(target.top).toBeGreaterThan(before + 300);
    runToIdle(scroller, frames);
    expect(target.top).toBe(1300);
  });

  it('overwrites an outside change of the position on its next frame', () => {
    const { frames, target, scroller } = setup({ top: 0, max: 1000 });
    scroller.scrollTo(1000);
    frames.advance(3, HZ60);
    const reached = scroller.pos;
    target.top = 10;
    frames.advance(1, HZ60);
    expect(target.top).toBeGreaterThan(reached);

    // A hold taking over carries on from the scroller's own position.
    const carried = scroller.pos;
    target.top = 10;
    scroller.startHold(1);
    expect(scroller.pos).toBe(carried);
  });
});

describe('reduced motion', () => {
  it('jumps at once to the clamped destination', () => {
    const { frames, target, scroller } = setup({ top: 100, max: 1000, reducedMotion: true });
    scroller.scrollTo(5000);
    expect(target.top).toBe(1000);
    scroller.scrollBy(-300);
    expect(target.top).toBe(700);
    expect(scroller.animating).toBe(false);
    expect(frames.pending).toBe(0);
  });

  it('holds at full speed from the first frame and stops at once on release', () => {
    const { frames, target, scroller } = setup({ top: 100, reducedMotion: true });
    scroller.startHold(1);
    frames.advance(1, HZ60);
    expect(target.top).toBeCloseTo(115, 9);
    scroller.stopHold();
    expect(scroller.mode).toBe('idle');
    expect(frames.pending).toBe(0);
  });

  it('turned on during a jump lets that jump finish animated; the next one is instant', () => {
    const { frames, target, scroller } = setup({ top: 0, max: 1000 });
    scroller.scrollTo(800);
    frames.advance(2, HZ60);
    scroller.reducedMotion = true;
    const count = runToIdle(scroller, frames);
    expect(count).toBeGreaterThan(5);
    expect(target.top).toBe(800);

    scroller.scrollTo(200);
    expect(target.top).toBe(200);
    expect(frames.pending).toBe(0);
  });
});

describe('frame requests', () => {
  it('keep at most one outstanding', () => {
    const { frames, scroller } = setup({ top: 500 });
    scroller.startHold(1);
    scroller.startHold(-1);
    scroller.scrollBy(100);
    scroller.scrollTo(0);
    expect(frames.pending).toBe(1);
  });

  it.each(['stop', 'cancel'])('%s withdraws the request so no frame runs after it', (method) => {
    const { frames, target, scroller } = setup({ top: 500 });
    scroller.scrollTo(0);
    frames.advance(2, HZ60);
    const stoppedAt = target.top;
    const writes = target.writes.length;
    scroller[method]();
    expect(frames.pending).toBe(0);
    frames.advance(3, HZ60);
    expect(target.writes).toHaveLength(writes);
    expect(target.top).toBe(stoppedAt);
    expect(scroller.mode).toBe('idle');
    expect(scroller.lastT).toBeNull();
  });

  it('default to the page animation frames, looked up only when used', () => {
    const requested = [];
    globalThis.requestAnimationFrame = (callback) => requested.push(callback);
    globalThis.cancelAnimationFrame = () => {};
    try {
      const scroller = new Scroller(fakeTarget(0, 1000));
      scroller.scrollTo(100);
      expect(requested).toHaveLength(1);
      scroller.stop();
    } finally {
      delete globalThis.requestAnimationFrame;
      delete globalThis.cancelAnimationFrame;
    }
  });
});
