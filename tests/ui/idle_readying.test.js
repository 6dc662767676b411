import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { IdleReadying, READY_AFTER_MS } from '../../ui/reader/render/idle_readying.js';

describe('IdleReadying', () => {
  beforeEach(() => vi.useFakeTimers());
  afterEach(() => vi.useRealTimers());

  // Each step: a message begins ('warm' or 'document'), one ends ('end'), or time passes (a number of ms).
  it.each([
    ['a warmed worker left idle', ['warm', 'end', READY_AFTER_MS], 1],
    ['not before it has idled a while', ['warm', 'end', READY_AFTER_MS - 1], 0],
    ['not while a second warm-up is still handled', ['warm', 'warm', 'end', READY_AFTER_MS, 'end', READY_AFTER_MS - 1], 0],
    ['once both warm-ups are handled', ['warm', 'warm', 'end', 'end', READY_AFTER_MS], 1],
    ['never after a document: the page replaces that worker', ['warm', 'document', 'end', 'end', READY_AFTER_MS * 4], 0],
    ['not when a document comes while it idles', ['warm', 'end', READY_AFTER_MS - 1, 'document', 'end', READY_AFTER_MS * 4], 0],
    ['once only', ['warm', 'end', READY_AFTER_MS, 'warm', 'end', READY_AFTER_MS], 1],
  ])('gets ready: %s', (_, steps, times) => {
    const getReady = vi.fn(async () => {});
    const readying = new IdleReadying(getReady);
    for (const step of steps) {
      if (typeof step === 'number') vi.advanceTimersByTime(step);
      else if (step === 'end') readying.end();
      else readying.begin(step === 'document');
    }
    expect(getReady).toHaveBeenCalledTimes(times);
  });
});
