// Stand-ins for the desktop's services, so that the program's requests to
// open and reveal files can be observed.
import { spawn } from 'node:child_process';
import { chmodSync, existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join, resolve } from 'node:path';
import { run, stopProcess, waitFor } from './processes.js';

const fakeFileManager =
  process.env.VARNU_FAKE_FILE_MANAGER ?? resolve(import.meta.dirname, '../../../build/tests/fake_file_manager');
const clipboardReader =
  process.env.VARNU_READ_CLIPBOARD ?? resolve(import.meta.dirname, '../../../build/tests/read_clipboard');

const lines = (path) => (existsSync(path) ? readFileSync(path, 'utf8').split('\n').filter(Boolean) : []);

/** Owns org.freedesktop.FileManager1 on the program's bus; `shown()` lists the URIs it was asked to show. */
export async function startFileManager(program) {
  const log = join(program.dirs.root, 'file-manager.log');
  const child = spawn(fakeFileManager, [log], { env: program.env, stdio: ['ignore', 'pipe', 'inherit'] });
  await new Promise((ready, failed) => {
    child.on('error', failed);
    child.stdout.on('data', (chunk) => String(chunk).includes('ready') && ready());
  });
  program.onClose(() => stopProcess(child));
  return { shown: () => lines(log) };
}

/**
 * Makes a recording handler the default for https URLs and text files in
 * `dirs.home` (for `launch({prepare})`); returns the path of its log.
 */
export function installDefaultHandler(dirs) {
  const log = join(dirs.root, 'opened.log');
  const recorder = join(dirs.root, 'recorder');
  writeFileSync(recorder, `#!/bin/sh\nprintf '%s\\n' "$1" >> '${log}'\n`);
  chmodSync(recorder, 0o755);
  const applications = join(dirs.home, '.local/share/applications');
  mkdirSync(applications, { recursive: true });
  writeFileSync(join(applications, 'varnu-test-opener.desktop'), [
    '[Desktop Entry]',
    'Type=Application',
    'Name=Recorder',
    `Exec=${recorder} %u`,
    'MimeType=x-scheme-handler/https;text/plain;',
    '',
  ].join('\n'));
  mkdirSync(join(dirs.home, '.config'), { recursive: true });
  writeFileSync(join(dirs.home, '.config/mimeapps.list'), [
    '[Default Applications]',
    'x-scheme-handler/https=varnu-test-opener.desktop',
    'text/plain=varnu-test-opener.desktop',
    '',
  ].join('\n'));
  return log;
}

export const openedIn = (log) => waitFor(() => lines(log).length > 0 && lines(log), { what: 'the default handler' });

/** The text on the program's display's clipboard, as a GTK application pastes it (null: none). */
export async function clipboardText(program) {
  const { code, stdout } = await run(clipboardReader, [], { env: program.env });
  return code === 0 ? stdout : null;
}
