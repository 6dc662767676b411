// Imported first by the parse worker, so it runs before the rest of the
// worker's code: when the worker started, and when its code had arrived and
// began to run, for the start-up timeline.
performance.mark('varnu:worker-started', { startTime: 0 });
performance.mark('varnu:worker-code');
