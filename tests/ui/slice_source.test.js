import { afterEach, describe, expect, it, vi } from 'vitest';
import { AHEAD_MOST_CHARS, OPENING_AT_ONCE_CHARS, PART_CHARS, RECYCLE_AFTER_MS, RECYCLE_WARM_CHARS, STARTS_FIRST_CHARS, WorkerSliceSource } from '../../ui/reader/render/slice_source.js';

/** A worker that answers when told to: `answer(id, messages)`. */
function fakeWorkers() {
  const spawned = [];
  const spawn = () => {
    const listeners = { message: [], error: [] };
    const worker = {
      posted: [],
      terminated: false,
      addEventListener: (type, listener) => listeners[type].push(listener),
      postMessage: (message) => worker.posted.push(message),
      terminate: () => (worker.terminated = true),
      answer: (data) => listeners.message.forEach((listener) => listener({ data })),
      fail: (message) => listeners.error.forEach((listener) => listener({ message })),
    };
    spawned.push(worker);
    return worker;
  };
  return { spawned, spawn };
}

async function drain(stream) {
  const slices = [];
  for await (const slice of stream) slices.push(slice.html);
  return slices;
}

describe('WorkerSliceSource', () => {
  it('streams a document\'s slices in order and ends with the worker\'s done', async () => {
    const { spawned, spawn } = fakeWorkers();
    const source = new WorkerSliceSource(spawn);
    const stream = source.render('# A');
    const [worker] = spawned;
    const { id } = worker.posted[0];
    worker.answer({ id, slice: { kind: 'slice', html: 'one' } });
    setTimeout(() => {
      worker.answer({ id, slice: { kind: 'slice', html: 'two' } });
      worker.answer({ id, done: true });
    }, 0);
    expect(await drain(stream)).toEqual(['one', 'two']);
  });

  it('puts the worker\'s marks on the page\'s timeline at the times the worker made them', () => {
    const { spawned, spawn } = fakeWorkers();
    new WorkerSliceSource(spawn).warm();
    spawned[0].answer({ id: 0, done: true, marks: [{ name: 'varnu:test-worker-mark', at: performance.timeOrigin + 5 }] });
    expect(performance.getEntriesByName('varnu:test-worker-mark').map((mark) => mark.startTime)).toEqual([5]);
  });

  it('keeps a warm worker for the first document, and replaces a worker still busy with an older one', async () => {
    const { spawned, spawn } = fakeWorkers();
    const source = new WorkerSliceSource(spawn);
    source.warm();
    const first = source.render('first');
    expect(spawned).toHaveLength(1);
    const second = source.render('second');
    expect([spawned.length, spawned[0].terminated]).toEqual([2, true]);
    // A late answer from the old worker's document reaches nobody.
    spawned[0].answer({ id: spawned[0].posted[1].id, slice: { kind: 'slice', html: 'stale' } });
    spawned[1].answer({ id: spawned[1].posted[0].id, slice: { kind: 'slice', html: 'fresh' } });
    spawned[1].answer({ id: spawned[1].posted[0].id, done: true });
    expect(await drain(second)).toEqual(['fresh']);
    const third = source.render('third');
    expect(spawned).toHaveLength(2);
    spawned[1].answer({ id: spawned[1].posted[1].id, done: true });
    expect(await drain(third)).toEqual([]);
    void first;
  });

  describe('a long text', () => {
    const line = 'Words of a line of the document, [a link][far] and more.\n';
    const long = `${line.repeat(Math.ceil((PART_CHARS * 2) / line.length))}\n[far]: https://x.example\n`;
    const handedOver = (worker) => worker.posted.slice(1);

    it.each([
      ['once the first screen from its start is taken', async (worker, stream, id) => {
        worker.answer({ id, slice: { kind: 'preview', html: 'first' } });
        const reading = stream[Symbol.asyncIterator]();
        await reading.next();
        await new Promise((resolve) => setTimeout(resolve, 10));
        // Asking for the next slice is what hands the rest over.
        expect(handedOver(worker)).toEqual([]);
        void reading.next();
      }],
      ['once the worker finds no first screen in its start', async (worker, _stream, id) => worker.answer({ id, noFirstScreen: true })],
    ])('goes over its start first, with the definitions of the rest, then whole in parts, a task each, %s', async (_, goOn) => {
      const { spawned, spawn } = fakeWorkers();
      const source = new WorkerSliceSource(spawn);
      const stream = source.render(long);
      const [worker] = spawned;
      const [start] = worker.posted;
      expect(start.start.endsWith('\n')).toBe(true);
      expect(long.startsWith(start.start)).toBe(true);
      expect(start.start.length).toBeLessThan(long.length / 4);
      expect(start.definitions).toBe('[far]: https://x.example');
      await new Promise((resolve) => setTimeout(resolve, 10));
      expect(handedOver(worker)).toEqual([]);

      await goOn(worker, stream, start.id);
      await vi.waitFor(() => expect(worker.posted.at(-1).text).toBeDefined());
      expect(handedOver(worker).map((message) => message.id)).toEqual([start.id, start.id, start.id]);
      expect(handedOver(worker).map((message) => message.part ?? message.text).join('')).toBe(long);
      expect(handedOver(worker).at(-1).options).toEqual({});
    });

    describe('whose start the host handed over first', () => {
      const plain = line.repeat(Math.ceil((PART_CHARS * 2) / line.length));
      const startOf = (text) => text.slice(0, text.indexOf('\n', 65_536) + 1);

      it('has its first screen from that start, begun before the text came, then goes whole in parts', async () => {
        const { spawned, spawn } = fakeWorkers();
        const source = new WorkerSliceSource(spawn);
        source.renderStart(startOf(plain));
        const [worker] = spawned;
        const [early] = worker.posted;
        expect(early).toEqual({ id: early.id, start: startOf(plain), definitions: '' });
        worker.answer({ id: early.id, slice: { kind: 'preview', html: 'first' } });
        const reading = source.render(plain)[Symbol.asyncIterator]();
        expect((await reading.next()).value.html).toBe('first');
        void reading.next();
        await vi.waitFor(() => expect(worker.posted.at(-1).text).toBeDefined());
        expect(new Set(handedOver(worker).map((message) => message.id))).toEqual(new Set([early.id]));
        expect(handedOver(worker).map((message) => message.part ?? message.text).join('')).toBe(plain);
      });

      it.each([
        ['defines a reference further on', long, startOf(long)],
        ['does not begin with that start', plain, `Other\n${startOf(plain)}`],
      ])('renders anew, in the same worker, a text that %s', async (_, text, start) => {
        const { spawned, spawn } = fakeWorkers();
        const source = new WorkerSliceSource(spawn);
        source.renderStart(start);
        const stream = source.render(text);
        const [worker] = spawned;
        const [early, own] = worker.posted;
        expect([spawned.length, own.id > early.id, own.start]).toEqual([1, true, startOf(text)]);
        expect(own.definitions).toBe(text === long ? '[far]: https://x.example' : '');
        worker.answer({ id: early.id, slice: { kind: 'preview', html: 'stale' } });
        worker.answer({ id: own.id, slice: { kind: 'preview', html: 'own' } });
        expect((await stream[Symbol.asyncIterator]().next()).value.html).toBe('own');
      });

      it('is not begun while the worker renders another document', () => {
        const { spawned, spawn } = fakeWorkers();
        const source = new WorkerSliceSource(spawn);
        source.render('# Busy');
        source.renderStart(startOf(plain));
        expect(spawned[0].posted.map((message) => Object.keys(message).sort().join())).toEqual(['id,options,text']);
      });
    });

    it('goes whole at once when short enough, or for a reload', () => {
      const { spawned, spawn } = fakeWorkers();
      const source = new WorkerSliceSource(spawn);
      source.render(long.slice(0, STARTS_FIRST_CHARS));
      source.render(long, { preview: false });
      expect(spawned.flatMap((worker) => worker.posted).map((message) => Object.keys(message).sort().join())).toEqual(['id,options,text', 'id,options,text']);
    });
  });

  it('stops handing over a long text\'s parts once another render replaced it', async () => {
    const { spawned, spawn } = fakeWorkers();
    const source = new WorkerSliceSource(spawn);
    source.render('x'.repeat(PART_CHARS * 3));
    spawned[0].answer({ id: spawned[0].posted[0].id, noFirstScreen: true });
    const next = source.render('# Next');
    spawned[1].answer({ id: spawned[1].posted[0].id, done: true });
    await drain(next);
    await new Promise((resolve) => setTimeout(resolve, 10));
    expect(spawned[0].posted.map((message) => Object.keys(message).sort().join())).toEqual(['definitions,id,start']);
    expect(spawned[1].posted.map((message) => message.text)).toEqual(['# Next']);
  });

  it('answers the first render of a text begun early from that work, and anything else anew', async () => {
    const { spawned, spawn } = fakeWorkers();
    const source = new WorkerSliceSource(spawn);
    source.renderEarly('# Early');
    const [worker] = spawned;
    const { id } = worker.posted[0];
    worker.answer({ id, slice: { kind: 'slice', html: 'early' } });
    worker.answer({ id, done: true });
    expect(await drain(source.render('# Early'))).toEqual(['early']);
    expect(worker.posted).toHaveLength(1);
    // Asked again, the same text is rendered again.
    source.render('# Early');
    expect(worker.posted).toHaveLength(2);
  });

  describe('a text that opens with slices rendered already', () => {
    it('asks the worker for nothing when they are all of it', async () => {
      const { spawned, spawn } = fakeWorkers();
      const source = new WorkerSliceSource(spawn);
      source.warm();
      const opening = [{ kind: 'slice', html: 'one', frontmatter: null }, { kind: 'slice', html: 'two' }];
      source.renderEarly('# Short', {}, opening);
      expect(await drain(source.render('# Short'))).toEqual(['one', 'two']);
      expect(spawned.flatMap((worker) => worker.posted).map((message) => message.id)).toEqual([0]);
    });

    it.each([
      ['at once when short', '# Long enough for a first screen\n', true],
      ['once the first screen is taken when long', `# Long\n\n${'A line of the document.\n'.repeat(OPENING_AT_ONCE_CHARS / 20)}`, false],
    ])('has the worker follow on from a first screen, handed the text %s', async (_, text, atOnce) => {
      const { spawned, spawn } = fakeWorkers();
      const source = new WorkerSliceSource(spawn);
      source.renderEarly(text, {}, [{ kind: 'preview', html: 'first', frontmatter: null }]);
      const [worker] = spawned;
      const reading = source.render(text)[Symbol.asyncIterator]();
      expect((await reading.next()).value.html).toBe('first');
      await new Promise((resolve) => setTimeout(resolve, 10));
      expect(worker.posted).toHaveLength(atOnce ? 1 : 0);
      // Asking for the next slice is what hands a long text over.
      const second = reading.next();
      await vi.waitFor(() => expect(worker.posted).toHaveLength(1));
      expect(worker.posted).toEqual([{ id: worker.posted[0].id, text, options: { shown: 'first' } }]);
      const { id } = worker.posted[0];
      worker.answer({ id, slice: { kind: 'slice', html: 'second' } });
      worker.answer({ id, done: true });
      expect((await second).value.html).toBe('second');
      expect((await reading.next()).done).toBe(true);
    });
  });

  it('replaces an early render still under way when the page asks for another text', async () => {
    const { spawned, spawn } = fakeWorkers();
    const source = new WorkerSliceSource(spawn);
    source.renderEarly('# Before the change');
    const stream = source.render('# After the change');
    expect([spawned.length, spawned[0].terminated]).toEqual([2, true]);
    const { id } = spawned[1].posted[0];
    expect(spawned[1].posted[0].text).toBe('# After the change');
    spawned[1].answer({ id, slice: { kind: 'slice', html: 'after' } });
    spawned[1].answer({ id, done: true });
    expect(await drain(stream)).toEqual(['after']);
  });

  it('renders ahead a text asked for with the same options, unless the worker is busy with a document', async () => {
    const { spawned, spawn } = fakeWorkers();
    const source = new WorkerSliceSource(spawn);
    const shown = source.render('# Shown');
    source.renderAhead('# Being written', { preview: false });
    expect(spawned[0].posted.map((message) => message.text)).toEqual(['# Shown']);
    spawned[0].answer({ id: spawned[0].posted[0].id, done: true });
    await drain(shown);

    source.renderAhead('# Being written', { preview: false });
    const [ahead] = spawned[0].posted.slice(1);
    expect(ahead).toMatchObject({ text: '# Being written', options: { preview: false } });
    spawned[0].answer({ id: ahead.id, slice: { kind: 'slice', html: 'ahead' } });
    spawned[0].answer({ id: ahead.id, done: true });
    expect(await drain(source.render('# Being written', { preview: false }))).toEqual(['ahead']);
    expect(spawned[0].posted).toHaveLength(2);

    // A text too long to be rendered within the writes' quiet gap is left for the reload.
    source.renderAhead('x'.repeat(AHEAD_MOST_CHARS + 1), { preview: false });
    expect(spawned[0].posted).toHaveLength(2);

    // A load of that text wants its first screen, which the work ahead does not give.
    source.renderAhead('# Being written', { preview: false });
    source.render('# Being written');
    expect([spawned.length, spawned[0].terminated, spawned[1].posted[0].options]).toEqual([2, true, {}]);
  });

  it.each([
    ['a rendering failure the worker reports', (worker, id) => worker.answer({ id, error: 'bad input' }), 'bad input'],
    ['a worker that dies', (worker) => worker.fail('script error'), 'script error'],
  ])('fails the stream on %s', async (_name, breakIt, message) => {
    const { spawned, spawn } = fakeWorkers();
    const source = new WorkerSliceSource(spawn);
    const stream = source.render('x');
    breakIt(spawned[0], spawned[0].posted[0].id);
    await expect(drain(stream)).rejects.toThrow(message);
  });

  describe('once idle after a document', () => {
    afterEach(() => vi.useRealTimers());

    const finish = (worker) => worker.answer({ id: worker.posted.at(-1).id, done: true });

    it('is replaced by a fresh worker readied for that document, only its start when long', () => {
      vi.useFakeTimers();
      const { spawned, spawn } = fakeWorkers();
      const source = new WorkerSliceSource(spawn);
      const text = `# Long\n\n${'A sentence to read. '.repeat(5000)}`;
      source.render(text);
      finish(spawned[0]);
      vi.advanceTimersByTime(RECYCLE_AFTER_MS);
      expect(spawned.map((worker) => worker.terminated)).toEqual([true, false]);
      expect(spawned[1].posted).toEqual([{ id: 0, like: text.slice(0, RECYCLE_WARM_CHARS) }]);
      source.render('# Next');
      expect([spawned.length, spawned[1].posted.at(-1).text]).toEqual([2, '# Next']);
    });

    it('is kept while it renders again, and replaced only once that render is done and idle', () => {
      vi.useFakeTimers();
      const { spawned, spawn } = fakeWorkers();
      const source = new WorkerSliceSource(spawn);
      source.render('# One');
      finish(spawned[0]);
      vi.advanceTimersByTime(RECYCLE_AFTER_MS / 2);
      source.render('# Two');
      vi.advanceTimersByTime(RECYCLE_AFTER_MS * 2);
      expect(spawned).toHaveLength(1);
      finish(spawned[0]);
      vi.advanceTimersByTime(RECYCLE_AFTER_MS);
      expect(spawned).toHaveLength(2);
      expect(spawned[1].posted[0].like).toBe('# Two');
    });
  });
});
