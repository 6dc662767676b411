// The display's frame rate, measured from animation frames, for the
// "Scrolling animates at N fps" message.

export const COMMON_RATES = Object.freeze([
  30, 48, 50, 60, 72, 75, 90, 100, 120, 144, 165, 170, 180, 200, 240, 280, 360,
]);

const SNAP_DISTANCE = 0.03;
const OUTLIER_FACTOR = 1.5;

/** Frame rate from consecutive frame timestamps (ms), snapped to a common rate. */
export function estimateFps(timestamps) {
  const deltas = [];
  for (let i = 1; i < timestamps.length; i += 1) deltas.push(timestamps[i] - timestamps[i - 1]);
  const median = [...deltas].sort((a, b) => a - b)[Math.floor(deltas.length / 2)];
  // Long frames (a busy moment) would lower the rate: drop them.
  const kept = deltas.filter((delta) => delta < OUTLIER_FACTOR * median);
  const rate = 1000 / (kept.reduce((sum, delta) => sum + delta, 0) / kept.length);
  const common = COMMON_RATES.find((entry) => Math.abs(rate - entry) / entry < SNAP_DISTANCE);
  return common ?? Math.round(rate);
}

/**
 * Records `samples` frame timestamps after skipping `skip` frames.
 * @param {number} [samples]
 * @param {number} [skip]
 * @param {(callback: (t: number) => void) => unknown} [raf]
 */
export function measureFps(samples = 120, skip = 30, raf = (cb) => requestAnimationFrame(cb)) {
  return new Promise((resolve) => {
    const timestamps = [];
    let skipped = 0;
    const frame = (now) => {
      if (skipped < skip) skipped += 1;
      else timestamps.push(now);
      if (timestamps.length < samples) raf(frame);
      else resolve(estimateFps(timestamps));
    };
    raf(frame);
  });
}
