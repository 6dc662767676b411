import { afterEach, describe, expect, it } from 'vitest';
import { installDefaultHandler, openedIn, startFileManager } from './harness/desktop.js';
import { binary, launch, run, waitFor } from './harness/index.js';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

describe('start-up and windows', () => {
  it('hands the file to the page and names the window after it', async () => {
    program = await launch({ files: { 'notes.md': '# Notes\n' }, args: (d) => [`${d.docs}/notes.md`] });
    expect(await program.execute(() => [window.__VARNU_FILE__, window.__VARNU_PLATFORM__, window.__VARNU_SHOW_FPS__]))
      .toEqual([program.path('notes.md'), 'linux', false]);
    expect(await program.titles()).toEqual(['notes.md']);
  });

  it('opens one empty window titled Varnu without file arguments', async () => {
    program = await launch({ env: { VARNU_SHOW_FPS: '' } });
    expect(await program.execute(() => [window.__VARNU_FILE__, window.__VARNU_SHOW_FPS__])).toEqual([null, true]);
    expect(await program.titles()).toEqual(['Varnu']);
  });

  it('opens relative and file:// arguments against the working directory, in order', async () => {
    program = await launch({
      files: { 'sub/a.md': 'a', 'My Notes.md': 'n' },
      cwd: (d) => `${d.docs}/sub`,
      args: (d) => ['a.md', `file://${encodeURI(`${d.docs}/My Notes.md`)}`, '../sub/./a.md'],
    });
    const handles = await program.waitForHandles(3);
    const files = [];
    for (const handle of handles) {
      await program.switchTo(handle);
      files.push(await program.execute(() => window.__VARNU_FILE__));
    }
    expect(files.sort()).toEqual([program.path('My Notes.md'), program.path('sub/a.md'), program.path('sub/a.md')].sort());
  });

  it('keeps quotes and backslashes in the file global intact', async () => {
    const name = 'say "hi" \\ there.md';
    program = await launch({ files: { [name]: 'x' }, args: (d) => [`${d.docs}/${name}`] });
    expect(await program.execute(() => window.__VARNU_FILE__)).toBe(program.path(name));
  });

  it('hands a second start over to the first instance, which opens new windows', async () => {
    program = await launch({ files: { 'a.md': 'a', 'b.md': 'b', 'c.md': 'c' }, args: (d) => [`${d.docs}/a.md`] });
    const second = await program.secondStart(['b.md', 'c.md']);
    expect(second.code).toBe(0);
    await waitFor(async () => (await program.titles()).length === 3, { what: 'three windows' });
    expect(await program.titles()).toEqual(['a.md', 'b.md', 'c.md']);
  });

  it('leaves reader windows undecorated under Hyprland, but not the settings window', async () => {
    program = await launch({ env: { HYPRLAND_INSTANCE_SIGNATURE: '' } });
    await program.invoke('open_settings_window');
    const windows = await waitFor(async () => {
      const all = await program.xWindows();
      return all.length === 2 && all.every((w) => w.mapped) ? all : null;
    }, { what: 'both windows shown' });
    const decorated = {};
    for (const window of windows) {
      const { stdout } = await run('xprop', ['-id', window.id, '_MOTIF_WM_HINTS'], { env: program.env });
      // The third field of the Motif hints is the decorations; 0 means none.
      decorated[window.title] = !/= 0x[0-9a-f]+, 0x[0-9a-f]+, 0x0\b/.test(stdout);
    }
    expect(decorated).toEqual({ Varnu: false, Settings: true });
  });

  it('keeps a single settings window', async () => {
    program = await launch();
    expect(await program.invoke('open_settings_window')).toEqual({ ok: null });
    expect(await program.invoke('open_settings_window')).toEqual({ ok: null });
    await program.waitForHandles(2);
    expect(await program.titles()).toEqual(['Settings', 'Varnu']);
  });

  it('fails with status 101 when there is no display', async () => {
    const env = { ...process.env };
    delete env.DISPLAY;
    delete env.WAYLAND_DISPLAY;
    const result = await run(binary, ['x.md'], { env });
    expect(result.code).toBe(101);
    expect(result.stderr).toContain('Failed to initialize gtk backend!');
  });
});

describe('command bridge', () => {
  it.each([
    ['read_markdown', { file: '/x.md' }, 'command read_markdown missing required key path'],
    ['read_markdown', { path: 5 }, 'invalid args `path` for command `read_markdown`: invalid type: integer `5`, expected a string'],
    ['open_paths', { paths: 'a.md' }, 'invalid args `paths` for command `open_paths`: invalid type: string "a.md", expected a sequence'],
    ['Read_Markdown', { path: '/x.md' }, 'command Read_Markdown not found'],
    ['draw_diagram', { id: 'd', source: 'graph TD', config: [], root: {}, width: 800 },
      'invalid args `config` for command `draw_diagram`: expected a map'],
    ['draw_diagram', { id: 'd', source: 'graph TD', config: {}, root: {}, width: '800' },
      'invalid args `width` for command `draw_diagram`: expected a number'],
  ])('rejects %s with %j', async (command, args, error) => {
    program ??= await launch();
    expect(await program.invoke(command, args)).toEqual({ error });
  });

  it('opens nothing for an empty open_paths', async () => {
    program = await launch();
    expect(await program.invoke('open_paths', { paths: [] })).toEqual({ ok: null });
    expect(await program.handles()).toHaveLength(1);
  });

  it('refuses forged, mistyped, deep and sub-frame messages, and the window keeps working', async () => {
    const text = Array.from({ length: 200 }, (_, i) => `Line ${i} of a document long enough to scroll.`).join('\n\n');
    program = await launch({ files: { 'long.md': `# Long\n\n${text}\n` }, args: (d) => [`${d.docs}/long.md`] });
    await program.waitForShown();
    const answers = await program.evaluate(async () => {
      const post = (target, message) =>
        target.webkit.messageHandlers.varnu.postMessage(message).then(JSON.parse, String);
      const call = (fields) => JSON.stringify({ kind: 'command', name: 'open_paths', args: { paths: [] }, ...fields });
      // Script of the main frame can learn the token (it is trusted); here it
      // stands in for a page bug that sends a call of the wrong shape.
      const stringify = JSON.stringify;
      let token;
      JSON.stringify = (value, ...rest) => {
        token ??= value?.token;
        return stringify(value, ...rest);
      };
      await window.__VARNU_HOST__.invoke('system_dark', {});
      JSON.stringify = stringify;
      const deep = (depth) => `${'['.repeat(depth)}${']'.repeat(depth)}`;
      const framed = (source) => new Promise((resolve) => {
        const frame = document.createElement('iframe');
        frame.src = source;
        frame.addEventListener('load', () => resolve(frame), { once: true });
        document.body.append(frame);
      });
      // The policy keeps every page out of a frame, our own too.
      const frame = await framed('/index.html');
      const result = {
        forged: await post(window, call({ token: 'forged' })),
        tokens: await Promise.all([5, null, true, [], {}].map((t) => post(window, call({ token: t })))),
        notText: await post(window, 5),
        // The token is nowhere to be found once the bridge has it.
        tokenLeft: [window, frame.contentWindow].some((win) => '__VARNU_TOKEN__' in win),
        frameHasBridge: '__VARNU_HOST__' in frame.contentWindow,
        frameShowsPage: frame.contentDocument?.getElementById('content') != null,
        frame: await post(frame.contentWindow, call({ token: frame.contentWindow.__VARNU_TOKEN__ })),
        kind: await post(window, call({ token, kind: 5 })),
        name: await post(window, call({ token, name: null })),
        args: await post(window, call({ token, args: [] })),
        deep: await post(window, `{"token": ${stringify(token)}, "kind": "command", "name": "open_paths", "args": {"paths": ${deep(100_000)}}}`),
        nul: await post(window, call({ token, name: 'read_markdown', args: { path: '/etc/hostname\u0000.md' } })),
        stillAnswers: await post(window, call({ token })),
      };
      frame.remove();
      return result;
    });
    const refused = { error: "refused: not one of the program's pages" };
    expect(answers.ok).toEqual({
      forged: refused,
      tokens: [refused, refused, refused, refused, refused],
      notText: refused,
      tokenLeft: false,
      frameHasBridge: false,
      frameShowsPage: false,
      frame: refused,
      kind: { error: 'malformed bridge message: `kind` is integer `5`, expected `command` or `window`' },
      name: { error: 'malformed bridge message: `name` is null, expected a string' },
      args: { error: 'malformed bridge message: `args` is sequence, expected a map' },
      deep: { error: expect.stringContaining('malformed bridge message: not JSON: nested deeper than') },
      nul: { error: 'invalid args `path` for command `read_markdown`: the path contains a NUL byte' },
      stillAnswers: { ok: null },
    });
    await program.pressKeys(' ');
    await waitFor(async () => (await program.execute(() => document.scrollingElement.scrollTop)) > 0,
      { what: 'the space bar to scroll', timeout: 15_000 });
    expect(await program.invoke('open_paths', { paths: [] })).toEqual({ ok: null });
  });
});

describe('desktop operations', () => {
  const operation = (name, args) => program.evaluate((n, a) => window.__VARNU_HOST__.call(n, a), name, args);

  it('reveals files in the file manager', async () => {
    program = await launch({ files: { 'data.zip': 'zip' } });
    const fileManager = await startFileManager(program);
    expect(await operation('reveal_files', { paths: [program.path('data.zip')] })).toEqual({ ok: null });
    expect(fileManager.shown()).toEqual([`file://${program.path('data.zip')}`]);
  });

  it('opens URLs and files with the default handlers', async () => {
    let log;
    program = await launch({ files: { 'notes.txt': 'text' }, prepare: (d) => { log = installDefaultHandler(d); } });
    expect(await operation('open_url', { url: 'https://example.org/a?b=c' })).toEqual({ ok: null });
    expect(await openedIn(log)).toEqual(['https://example.org/a?b=c']);
    expect(await operation('open_file', { path: program.path('notes.txt') })).toEqual({ ok: null });
    await waitFor(async () => (await openedIn(log)).length === 2, { what: 'the second opening' });
  });

  it('refuses a dialog folder that is not a path, before any dialog opens', async () => {
    program = await launch();
    expect(await operation('pick_file', { folder: 5 }))
      .toEqual({ error: 'invalid args `folder` for command `pick_file`: invalid type: integer `5`, expected a string' });
    expect(await program.titles()).toEqual(['Varnu']);
  });

  it('takes the page\'s start-up marks as a map of times, and refuses anything else', async () => {
    program = await launch();
    expect(await operation('startup_marks', { marks: { boot: Date.now() } })).toEqual({ ok: null });
    expect(await operation('startup_marks', { marks: [1] })).toEqual({ error: 'invalid args `marks` for command `startup_marks`: expected a map of numbers' });
  });

  it('sets the window title', async () => {
    program = await launch();
    expect(await operation('set_title', { title: 'Другое имя' })).toEqual({ ok: null });
    await waitFor(async () => (await program.titles())[0] === 'Другое имя', { what: 'the new title' });
  });
});

describe('page policy', () => {
  it('keeps the window on its own page: navigation, new windows and forms are refused', async () => {
    program = await launch();
    const attempt = await program.evaluate(async () => {
      const opened = window.open('https://example.org/');
      const form = document.createElement('form');
      form.action = 'https://example.org/';
      document.body.append(form);
      form.submit();
      const link = document.createElement('a');
      link.href = 'asset://localhost/%2Fetc%2Fhostname';
      document.body.append(link);
      link.click();
      location.href = 'https://example.org/';
      await new Promise((resolve) => setTimeout(resolve, 500));
      return { opened: opened === null };
    });
    expect(attempt.ok ?? attempt).toEqual({ opened: true });
    expect(await program.execute(() => location.href)).toBe('varnu://app/index.html');
    expect(await program.handles()).toHaveLength(1);
  });

  it('lets no page into a frame, our own or not', async () => {
    program = await launch();
    const result = await program.evaluate(async () => {
      const violations = [];
      const sources = ['/diagram_page.html', '/index.html', '/settings.html', 'asset://localhost/%2Fetc%2Fhostname', 'https://example.org/'];
      // Reported after the blocked frames' load events; a missing one fails the test after the wait.
      const reported = new Promise((resolve) => {
        setTimeout(resolve, 5_000);
        document.addEventListener('securitypolicyviolation', (event) => {
          violations.push(`${event.violatedDirective} ${event.blockedURI}`);
          if (violations.length === sources.length) resolve();
        });
      });
      const shown = await Promise.all(sources.map((source) => new Promise((resolve) => {
        const frame = document.createElement('iframe');
        frame.src = source;
        frame.addEventListener('load', () => resolve(frame.contentDocument?.location.href ?? 'elsewhere'), { once: true });
        document.body.append(frame);
      })));
      await reported;
      return { shown, violations: violations.sort() };
    });
    expect(result.ok ?? result).toEqual({
      shown: ['about:blank', 'about:blank', 'about:blank', 'about:blank', 'about:blank'],
      violations: ['asset://localhost', 'https://example.org', 'varnu://app/diagram_page.html', 'varnu://app/index.html', 'varnu://app/settings.html']
        .map((blocked) => `frame-src ${blocked}`),
    });
  });

  it('serves local images only from regular files, never a device, a pipe or a cut path', async () => {
    const svg = '<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>';
    program = await launch({ files: { 'dot.svg': svg } });
    await run('mkfifo', [program.path('pipe.svg')]);
    const loads = await program.evaluate(async (paths) => {
      const load = (path) => new Promise((resolve) => {
        const image = new Image();
        image.onload = () => resolve('loaded');
        image.onerror = () => resolve('refused');
        image.src = `asset://localhost/${encodeURIComponent(path)}`;
      });
      return Promise.all(paths.map(load));
    }, [program.path('dot.svg'), '/dev/zero', program.path('pipe.svg'), `${program.path('dot.svg')}\u0000.svg`]);
    expect(loads.ok).toEqual(['loaded', 'refused', 'refused', 'refused']);
  });

  it('blocks inline scripts and allows inline styles', async () => {
    program = await launch();
    const result = await program.evaluate(async () => {
      const violation = new Promise((resolve) =>
        document.addEventListener('securitypolicyviolation', (e) => resolve(e.violatedDirective)));
      const script = document.createElement('script');
      script.textContent = 'window.__inlineRan = true;';
      document.head.append(script);
      const styled = document.createElement('p');
      styled.setAttribute('style', 'color: rgb(1, 2, 3)');
      document.body.append(styled);
      return [await violation, window.__inlineRan ?? false, getComputedStyle(styled).color];
    });
    expect(result.ok).toEqual([expect.stringMatching(/^script-src/), false, 'rgb(1, 2, 3)']);
  });
});
