// Reader page entry.
import { Shell } from '../shared/shell.js';

const shell = new Shell();
document.documentElement.classList.toggle('platform-macos', shell.platform === 'macos');

const dragStrip = document.getElementById('drag-strip');
dragStrip.addEventListener('mousedown', (event) => {
  if (event.button === 0 && event.detail === 1) shell.startDragging();
});
dragStrip.addEventListener('dblclick', () => shell.toggleMaximize());

shell.show();
