// Settings page entry.
import { Shell } from '../shared/shell.js';

const shell = new Shell();
document.documentElement.classList.toggle('platform-macos', shell.platform === 'macos');
