// The reader's Markdown engine as one classic script for the varnu-opening
// helper's JavaScript engine, which has no modules, no DOM and no performance
// timeline. The helper calls renderOpening(text) and, once the call returns
// (the engine runs pending promise jobs then), reads the outcome from `opening`.
import { renderOpening } from '../reader/render/opening.js';

// The engine marks which chunks a text needed; here there is no timeline to mark.
globalThis.performance ??= { mark() {} };

globalThis.renderOpening = (text) => {
  globalThis.opening = undefined;
  renderOpening(text).then(
    (slices) => {
      globalThis.opening = { slices: JSON.stringify(slices) };
    },
    (failure) => {
      globalThis.opening = { failure: failure instanceof Error ? failure.message : String(failure) };
    },
  );
};
