// The settings page in the real program: a change there is saved and restyles the reader.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { launch, waitFor } from './harness/index.js';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

/** Switches to the window whose page is the settings page (or is not, for the reader). */
async function switchToPage(handles, settingsPage) {
  for (const handle of handles) {
    await program.switchTo(handle);
    if ((await program.execute(() => !!document.getElementById('settings'))) === settingsPage) return handle;
  }
  throw new Error(`no ${settingsPage ? 'settings' : 'reader'} window`);
}

describe('settings page', () => {
  it('saves a new style and the reader window takes it', async () => {
    program = await launch();
    await program.invoke('open_settings_window');
    const handles = await program.waitForHandles(2);
    await switchToPage(handles, true);
    await waitFor(() => program.execute(() => document.querySelectorAll('#settings label.row').length === 5), { what: 'the settings rows' });
    await program.execute(() => {
      const style = document.querySelector('select[name=style]');
      style.value = 'book';
      style.dispatchEvent(new Event('change'));
    });
    const settingsFile = join(program.dirs.home, '.config/varnu/settings.json');
    await waitFor(() => {
      try {
        return JSON.parse(readFileSync(settingsFile, 'utf8')).style === 'book';
      } catch {
        return false;
      }
    }, { what: 'the saved style' });
    await switchToPage(handles, false);
    await waitFor(() => program.execute(() => document.documentElement.dataset.style === 'book'), { what: 'the reader restyled' });
  });
});
