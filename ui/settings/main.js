// Settings page entry: builds the page, then installs the close keys. If a start-up request
// fails the page stays empty and the keys are not installed.
import { Shell } from '../shared/shell.js';
import { installCloseKeys, SettingsPage } from './settings_page.js';

async function start() {
  const shell = new Shell();
  document.documentElement.classList.toggle('platform-macos', shell.platform === 'macos');
  const page = new SettingsPage({ shell, root: document.getElementById('settings'), doc: document });
  await page.build();
  installCloseKeys(window, shell);
}

start();
