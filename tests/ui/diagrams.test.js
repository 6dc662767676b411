import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { diagramDrawer as pageDrawer } from '../../ui/diagram_page/draw_diagrams.js';
import { DRAWING_CLASS, START_SEARCHED_CHARS, drawnSvg, prepareDiagrams, renderDiagrams } from '../../ui/reader/render/diagrams.js';

// jsdom cannot lay out diagrams; mermaid is replaced by a scripted stand-in,
// run by the diagram page's own code in a document of its own, behind a host
// that answers as the program's does: what the reader gets is what the page
// answered.
const mermaid = vi.hoisted(() => ({
  drawers: 0,
  prepared: 0,
  configs: [],
  calls: [],
  /** The page's font loads and drawings, in order. */
  events: [],
  /** @type {Document} */
  pageDocument: null,
  /** @type {(id: string, source: string) => Promise<{svg: string}>} */
  draw: null,
}));
vi.mock('../../ui/reader/render/diagram_drawer.js', async (importOriginal) => {
  const { DiagramDrawer } = await importOriginal();
  let drawer = null;
  return {
    diagramDrawer: (doc) => {
      mermaid.drawers += 1;
      if (drawer) return drawer;
      const pageDocument = document.implementation.createHTMLDocument('diagrams');
      pageDocument.fonts = {
        load: async (font, text) => {
          mermaid.events.push(`load ${font}: ${text}`);
          return [];
        },
      };
      mermaid.pageDocument = pageDocument;
      const draw = pageDrawer({
        initialize: (config) => mermaid.configs.push(config),
        render: (id, source) => {
          mermaid.calls.push({ id, source });
          mermaid.events.push(`render ${source}`);
          return mermaid.draw(id, source);
        },
      }, pageDocument);
      // The host passes the request on as JSON and answers with the drawing or fails with its error.
      const host = {
        invoke: async (command, args) => {
          if (command === 'prepare_diagrams') {
            mermaid.prepared += 1;
            return null;
          }
          expect(command).toBe('draw_diagram');
          const answer = await draw(JSON.parse(JSON.stringify(args)));
          if ('error' in answer) throw answer.error;
          return answer;
        },
      };
      drawer = new DiagramDrawer(host, doc);
      return drawer;
    },
  };
});

function svgFor(source) {
  return `<svg id="drawn"><style>.x{fill:red}</style><script>alert(1)</script><text onclick="x()">${source}</text></svg>`;
}

function page(markup) {
  const root = document.createElement('main');
  root.innerHTML = markup;
  document.body.append(root);
  return root;
}

beforeEach(() => {
  mermaid.drawers = 0;
  mermaid.prepared = 0;
  mermaid.configs.length = 0;
  mermaid.calls.length = 0;
  mermaid.events.length = 0;
  mermaid.draw = async (_id, source) => ({ svg: svgFor(source) });
});

afterEach(() => {
  document.body.replaceChildren();
  document.documentElement.removeAttribute('style');
  document.documentElement.removeAttribute('data-variant');
});

describe('renderDiagrams', () => {
  it('asks for no drawer (and so loads no mermaid) when there is no diagram block', async () => {
    await renderDiagrams(page('<pre><code>graph</code></pre>'));
    expect(mermaid.drawers).toBe(0);
  });

  it('draws in the page colours and body font of each pass, following a change of style', async () => {
    const style = document.documentElement.style;
    const light = { '--bg': '#fafafa', '--fg': '#111111', '--code-bg': '#eeeeee', '--border': '#cccccc', '--muted': '#777777' };
    for (const [name, value] of Object.entries(light)) style.setProperty(name, ` ${value} `);
    document.body.style.fontFamily = 'Inter, sans-serif';
    const root = page('<pre class="mermaid">graph TD</pre>');
    await renderDiagrams(root);
    document.documentElement.dataset.variant = 'dark';
    style.setProperty('--bg', '#000000');
    style.setProperty('--fg', '#ffffff');
    await renderDiagrams(root);
    document.body.removeAttribute('style');
    // The diagram page's root is set as the reader's, so its body's text is too.
    const attributes = (element) => Object.fromEntries(element.getAttributeNames().map((name) => [name, element.getAttribute(name)]));
    expect(attributes(mermaid.pageDocument.documentElement)).toEqual(attributes(document.documentElement));
    expect(mermaid.pageDocument.documentElement.dataset.variant).toBe('dark');

    const [first, second] = mermaid.configs.map((config) => config.themeVariables);
    const colours = (variables) => Object.entries(variables).filter(([name]) => name !== 'darkMode');
    // Every colour mermaid gets is one of the page's own, none built in.
    for (const [name, colour] of colours(first)) expect(Object.values(light), name).toContain(colour);
    expect(first).toMatchObject({ darkMode: false, background: '#fafafa', textColor: '#111111', lineColor: '#777777' });
    expect(second).toMatchObject({ darkMode: true, background: '#000000', textColor: '#ffffff' });
    expect(colours(second).map(([, colour]) => colour)).not.toContain('#fafafa');
    expect(mermaid.configs.map((config) => config.fontFamily)).toEqual(['Inter, sans-serif', 'Inter, sans-serif']);
  });

  it('keeps drawings inert: strict security, no HTML labels, no error drawing of its own', async () => {
    await renderDiagrams(page('<pre class="mermaid">graph TD</pre>'));
    expect(mermaid.configs[0]).toMatchObject({
      startOnLoad: false,
      securityLevel: 'strict',
      suppressErrorRendering: true,
      htmlLabels: false,
      flowchart: { htmlLabels: false },
    });
  });

  it('draws each block in order, sanitises the drawing and keeps the source', async () => {
    const root = page('<pre class="mermaid">graph A</pre><p>text</p><pre class="mermaid">graph &lt;B&gt;</pre>');
    await renderDiagrams(root);
    const [first, second] = root.querySelectorAll('pre.mermaid');
    expect(mermaid.calls.map((call) => call.source)).toEqual(['graph A', 'graph <B>']);
    expect(drawnSvg(first).outerHTML).toBe('<svg id="drawn"><style>.x{fill:red}</style><text>graph A</text></svg>');
    expect([first.dataset.source, second.dataset.source]).toEqual(['graph A', 'graph <B>']);
  });

  it('puts each drawing, its style sheet with it, in a shadow root of its own, the only thing in its block', async () => {
    const root = page('<pre class="mermaid">graph A</pre>');
    await renderDiagrams(root);
    const block = root.querySelector('pre.mermaid');
    expect([...block.childNodes].map((node) => node.className)).toEqual([DRAWING_CLASS]);
    // The page's own scope holds no sheet of a drawing: a new one would restyle the whole page.
    expect(document.querySelectorAll('style')).toHaveLength(0);
    expect([...drawnSvg(block).getRootNode().querySelectorAll('style')].map((style) => style.textContent))
      .toEqual(['svg{max-width:100%;height:auto}', '.x{fill:red}']);
  });

  it('loads the faces of each diagram\'s text in the body font before the diagram page draws it', async () => {
    document.body.style.fontFamily = '"Inter Variable", sans-serif';
    await renderDiagrams(page('<pre class="mermaid">graph Ωmega</pre><pre class="mermaid">graph B</pre>'));
    document.body.removeAttribute('style');
    expect(mermaid.events).toEqual([
      'load 16px "Inter Variable", sans-serif: graph Ωmega',
      'render graph Ωmega',
      'load 16px "Inter Variable", sans-serif: graph B',
      'render graph B',
    ]);
  });

  it('lets nothing of what the diagram page answers into the reader unsanitised', async () => {
    // As if mermaid had passed a hostile label through: every way markup can run script.
    const hostile = '<svg><g class="label"><text>ok</text>'
      + '<foreignObject><div><img src="x" onerror="parent.__ran = true"><script>parent.__ran = true</script></div></foreignObject>'
      + '<a href="javascript:parent.__ran = true"><text>link</text></a>'
      + '<a xlink:href="javascript:parent.__ran = true"><text>old link</text></a>'
      + '<image href="x" onload="parent.__ran = true"/><animate attributeName="href" to="javascript:alert(1)"/>'
      + '</g></svg>';
    mermaid.draw = async () => ({ svg: hostile });
    const root = page('<pre class="mermaid">graph A</pre>');
    await renderDiagrams(root);
    const drawing = drawnSvg(root.querySelector('pre.mermaid')).getRootNode();
    const elements = [...drawing.querySelectorAll('*')];
    const attributes = elements.flatMap((element) => [...element.attributes].map((attribute) => `${attribute.name}=${attribute.value}`));
    expect(elements.map((element) => element.localName)).not.toContain('script');
    expect(attributes.filter((attribute) => /^on/i.test(attribute) || /javascript:/i.test(attribute))).toEqual([]);
    // The harmless rest is kept.
    expect(drawing.querySelector('svg text').textContent).toBe('ok');
  });

  it('numbers diagrams from one page-wide counter that never resets', async () => {
    const root = page('<pre class="mermaid">a</pre><pre class="mermaid">b</pre>');
    await renderDiagrams(root);
    await renderDiagrams(root);
    const ids = mermaid.calls.map((call) => Number(call.id.replace('mermaid-', '')));
    expect(mermaid.calls.every((call) => /^mermaid-\d+$/.test(call.id))).toBe(true);
    expect(ids.slice(1).map((id, i) => id - ids[i])).toEqual([1, 1, 1]);
  });

  it('shows a failure under its source, keeps drawing the others, and recovers on a later pass', async () => {
    const root = page('<pre class="mermaid">broken</pre><pre class="mermaid">fine</pre>');
    mermaid.draw = async (_id, source) => {
      if (source === 'broken') throw new Error('Parse error on line 1:\n^^^ more detail');
      return { svg: svgFor(source) };
    };
    await renderDiagrams(root);
    const [broken, fine] = root.querySelectorAll('pre.mermaid');
    const failedMarkup = '<pre class="mermaid failed" data-source="broken">broken' +
      '<div class="mermaid-error">Diagram could not be drawn: Parse error on line 1:</div></pre>';
    expect(broken.outerHTML).toBe(failedMarkup);
    expect(drawnSvg(fine)).not.toBeNull();

    // Redrawing a failed block starts from its source: one error line, never two.
    await renderDiagrams(root);
    expect(broken.outerHTML).toBe(failedMarkup);
    expect(mermaid.calls.filter((call) => call.source === 'broken')).toHaveLength(2);

    mermaid.draw = async (_id, source) => ({ svg: svgFor(source) });
    await renderDiagrams(root);
    expect(broken.className).toBe('mermaid');
    expect(drawnSvg(broken).outerHTML).toBe('<svg id="drawn"><style>.x{fill:red}</style><text>broken</text></svg>');
  });

  it('reports a thrown value that is not an error as text', async () => {
    const root = page('<pre class="mermaid">x</pre>');
    mermaid.draw = async () => {
      throw 'no diagram type\nsecond line';
    };
    await renderDiagrams(root);
    expect(root.querySelector('.mermaid-error').textContent).toBe('Diagram could not be drawn: no diagram type');
  });
});

describe('prepareDiagrams', () => {
  const fence = '```mermaid\nflowchart LR\n  a --> b\n```\n';
  /** Prose that ends `length` characters into a text. */
  const prose = (length) => `${'A line of prose with a mermaid in it.\n'.repeat(length / 38 + 1)}`.slice(0, length);
  it.each([
    ['a fence', `# Notes\n\n${fence}`, 1, 1],
    ['a tilde fence with a space', '- item\n\n  ~~~~ mermaid\n  graph TD\n  ~~~~\n', 1, 1],
    ['the word in prose and code', 'A mermaid, `mermaid` and\n\n```js\nconst mermaid = 1;\n```\n', 0, 0],
    ['a fence after the word in prose', 'Say mermaid first.\n\n```\tmermaid\ngraph TD\n```\n', 1, 1],
    ['too few marks, or mixed ones', 'x ``mermaid`` and\n\n~`~ mermaid\n\nmermaid at the start\n', 0, 0],
    ['a long text with a fence at its start', `${fence}${prose(START_SEARCHED_CHARS * 2)}`, 1, 1],
    ['a long text with a fence far down', `${prose(START_SEARCHED_CHARS * 2)}\n${fence}`, 0, 1],
    ['a long text whose fence word the start cuts', `${prose(START_SEARCHED_CHARS - 6)}\n\`\`\`mermaid\ngraph TD\n\`\`\`\n`, 0, 1],
    ['a long text without a fence', prose(START_SEARCHED_CHARS * 2), 0, 0],
  ])('starts the drawing for %s: %i at once, %i once the rest is searched', (_name, text, atOnce, afterRest) => {
    const searchRest = prepareDiagrams(document, text);
    expect(mermaid.prepared).toBe(atOnce);
    searchRest();
    expect(mermaid.prepared).toBe(afterRest);
  });
});

describe('renderDiagrams on demand', () => {
  /** An observer that reports the blocks marked `data-near` as near the viewport. */
  class NearObserver {
    constructor(callback) {
      this.callback = callback;
    }

    observe(block) {
      queueMicrotask(() => this.callback([{ target: block, isIntersecting: 'near' in block.dataset }]));
    }

    disconnect() {}
  }

  const diagrams = (...names) => names.map((name) => `<pre class="mermaid"${name.endsWith('*') ? ' data-near' : ''}>${name}</pre><p>text</p>`).join('');

  beforeEach(() => {
    vi.stubGlobal('IntersectionObserver', NearObserver);
  });

  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it('draws the diagrams near the viewport first, in document order, then the rest', async () => {
    const root = page(diagrams('a', 'b', 'c*', 'd', 'e*'));
    await renderDiagrams(root);
    expect(mermaid.calls.map((call) => call.source)).toEqual(['c*', 'e*', 'a', 'b', 'd']);
  });

  it('draws one diagram per frame', async () => {
    const frames = [];
    vi.stubGlobal('requestAnimationFrame', (callback) => {
      frames.push(mermaid.calls.length);
      return setTimeout(callback, 0);
    });
    const root = page(diagrams('a', 'b', 'c'));
    await renderDiagrams(root);
    // One frame before the first (the observer's report), then one between each two.
    expect(frames).toEqual([0, 1, 2]);
  });

  it('ends a running pass when a new one starts, which redraws from what is in view', async () => {
    const root = page(diagrams('a', 'b', 'c', 'd*'));
    let release;
    mermaid.draw = (_id, source) => {
      if (source === 'd*' && !release) return new Promise((resolve) => (release = () => resolve({ svg: svgFor(source) })));
      return Promise.resolve({ svg: svgFor(source) });
    };
    const first = renderDiagrams(root);
    await vi.waitFor(() => expect(release).toBeDefined());
    const second = renderDiagrams(root);
    release();
    await Promise.all([first, second]);
    // The first pass drew only its near diagram; the second drew them all, near first.
    expect(mermaid.calls.map((call) => call.source)).toEqual(['d*', 'd*', 'a', 'b', 'c']);
  });
});
