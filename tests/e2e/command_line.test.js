// The command line of the real program: the options it answers by itself,
// with or without a display and beside a running instance, and directories.
import { readFileSync } from 'node:fs';
import { resolve } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { binary, launch, run, waitFor } from './harness/index.js';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

const cmakeLists = readFileSync(resolve(import.meta.dirname, '../../CMakeLists.txt'), 'utf8');
const version = cmakeLists.match(/project\(varnu VERSION (\S+)/)[1];

const ANSWERS = [
  ['--help', ['--help'], 0, (out) => out.startsWith('Usage: varnu [OPTION...] [FILE...]\n') && out.includes('\nKeys:\n'), ''],
  ['-h before a file', ['-h', 'a.md'], 0, (out) => out.startsWith('Usage: varnu'), ''],
  ['--version', ['--version'], 0, (out) => out === `varnu ${version}\n`, ''],
  ['an unknown option', ['a.md', '--bogus'], 2, (out) => out === '',
    "varnu: unknown option '--bogus'\nTry 'varnu --help' for more information.\n"],
];

/** Runs the program directly with `env` as its whole environment. */
async function answer(args, env) {
  const result = await run(binary, args, { env });
  return { code: result.code, stdout: result.stdout, stderr: result.stderr };
}

describe('options', () => {
  it.each(ANSWERS)('%s is answered without a display or a session bus', async (_, args, code, printed, error) => {
    const env = { PATH: process.env.PATH, HOME: '/nonexistent', DBUS_SESSION_BUS_ADDRESS: 'unix:path=/nonexistent' };
    const result = await answer(args, env);
    expect(result.code).toBe(code);
    expect(printed(result.stdout)).toBe(true);
    expect(result.stderr).toBe(error);
  });

  it('are answered beside a running instance, which opens nothing', async () => {
    program = await launch({ files: { 'a.md': '# A\n' }, args: (d) => [`${d.docs}/a.md`] });
    await program.waitForShown();
    for (const [, args, code, printed, error] of ANSWERS) {
      const result = await program.secondStart(args);
      expect([result.code, printed(result.stdout), result.stderr]).toEqual([code, true, error]);
    }
    // A forwarded start is handled before the later process ends, so any
    // window it asked for would exist by now.
    expect(await program.titles()).toEqual(['a.md']);
    expect(await program.handles()).toHaveLength(1);
  });
});

describe('directories', () => {
  const contentOf = () => program.execute(() => ({
    file: window.__VARNU_FILE__,
    heading: document.querySelector('#content h1')?.textContent ?? null,
    empty: [...document.querySelectorAll('#content .empty p')].map((p) => p.textContent),
  }));

  it('open their README, or say that there is none', async () => {
    program = await launch({
      files: { 'guide/index.md': '# Index\n', 'guide/readme.md': '# Guide\n', 'bare/notes.md': '# Notes\n' },
      args: () => ['guide', 'bare/'],
    });
    await program.waitForHandles(2);
    await waitFor(async () => (await program.titles()).length === 2, { what: 'two windows' });
    expect(await program.titles()).toEqual(['bare', 'readme.md']);

    await program.switchToFile(program.path('guide/readme.md'));
    await waitFor(async () => (await contentOf()).heading !== null, { what: 'the README' });
    expect((await contentOf()).heading).toBe('Guide');

    await program.switchToFile(null);
    await waitFor(async () => (await contentOf()).empty.length > 0, { what: 'the error state' });
    expect(await contentOf()).toEqual({
      file: null,
      heading: null,
      empty: [`No README in ${program.path('bare')}`, 'Drop another markdown file here, or press Ctrl+O to choose one.'],
    });
  });
});
