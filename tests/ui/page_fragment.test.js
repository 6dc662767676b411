import { describe, expect, it } from 'vitest';
import { fragmentSteps, screenSteps, toFragment } from '../../ui/reader/render/page_fragment.js';
import { textWeight } from '../../ui/reader/render/text_weight.js';
import { renderMarkdown } from './support/render_whole.js';

const resolveImage = (source) => `resolved:${source}`;
const repeat = (count, make) => Array.from({ length: count }, (_, i) => make(i)).join('');
const markdown = (text) => async () => (await renderMarkdown(text)).html;
const html = (markup) => async () => markup;

const HOSTILE = '<img src="x" onerror="alert(1)"> <a href="javascript:alert(1)">j</a> <span onclick="x()">s</span>'
  + '<iframe src="https://example.org"></iframe><script>alert(1)</script>';
const NEUTRALISED = 'script, iframe, form, [onerror], [onclick], [onmouseover], [is]';

/** Large blocks of every kind, each longer than one step takes, with hostile markup inside. */
const CASES = {
  'a table': markdown(`| a | b | c |\n|---|:-:|--:|\n${repeat(400, (i) => (i % 100 === 7
    ? `| ${HOSTILE} | ![pic](img/${i}.png) | [x](javascript:alert(1)) |\n`
    : `| *cell* ${i} | \`code\` | [link](https://example.org/${i}) |\n`))}`),
  'a highlighted code block': markdown(`\`\`\`js\n${repeat(700, (i) => (i % 300 === 0
    ? '/* a comment\n   that runs on */\n'
    : `const value${i} = compute(${i}, "text </script><img src=x onerror=alert(1)>");\n`))}\`\`\``),
  'a code block in parts': markdown(`\`\`\`js\n${repeat(1500, (i) => `const value${i} = compute(${i}, "text <img src=x onerror=alert(1)>");\n`)}\`\`\``),
  'a table in parts': markdown(`| a | b | c | d |\n|---|---|---|---|\n${repeat(800, (i) => (i % 300 === 7
    ? `| ${HOSTILE} | ![pic](img/${i}.png) | [x](javascript:alert(1)) | d |\n`
    : `| *cell* ${i} | \`code\` | [link](https://example.org/${i}) | ${i} |\n`))}`),
  'a paragraph in parts': markdown(`${'*a*a '.repeat(3000)} ${HOSTILE} ${'**b** <b onmouseover="x()">c</b> '.repeat(1000)}`),
  'a run of emphasis': markdown(`${'*a'.repeat(5000)} ${HOSTILE} ${'**b** '.repeat(500)}`),
  'many headings': markdown(repeat(1200, (i) => `# Heading ${i}\n`)),
  'a nested list': markdown(repeat(300, (i) => `- item ${i}\n  - inner *${i}*\n    1. deeper <b onmouseover="x()">b</b>\n`)),
  'a quotation of paragraphs': markdown(repeat(700, (i) => `> Paragraph ${i} with <span onclick="x()">markup</span>.\n>\n`)),
  // Raw markup as a document may carry it: whitespace and text at the top, namespaces, forms, comments.
  'hostile HTML blocks after leading whitespace': html(`  \n<!-- a comment --> loose text <b>bold</b>${repeat(120, (i) => `<div class="x" onclick="a()">`
    + `<form><input name="attributes"></form><svg><script>alert(${i})</script><foreignObject><img src=x onerror=alert(1)></foreignObject>`
    + `<a href="javascript:alert(1)"><text>t</text></a></svg><math><mi><style><img src=x onerror=alert(1)></style></mi></math>`
    + `<table><tr><td><p onclick="x">cell</td></tr></table><noscript><img src=x onerror=alert(1)></noscript></div>`)}`),
  'a table that breaks out of itself': html(`<table><tbody>${repeat(600, (i) => (i % 200 === 5
    ? '<tr><td>a</td></tr></tbody></table><img src=x onerror=alert(1)><table><tbody>'
    : `<tr><td id="c${i}">${i}</td><td><a name="n${i}" href="#x">l</a></td></tr>`))}</tbody></table>`),
  // The sanitiser drops these large elements whole, children and all.
  'large elements the sanitiser drops': html(`<ul is="x-list">${repeat(1500, (i) => `<li>${i}</li>`)}</ul>`
    + `<div><p>kept</p><blockquote is="x-quote">${repeat(1500, (i) => `<p>${i} <em>gone</em></p>`)}</blockquote>`
    + `${repeat(1500, (i) => `<p>kept ${i}</p>`)}</div>`),
};

/** Puts the steps in as the page does, keeping how many elements each step brought that no earlier one did. */
function placeSteps(markup, stepsOf = (html) => fragmentSteps(html, resolveImage, window)) {
  const root = document.createElement('div');
  const steps = [];
  const seen = new WeakSet();
  for (const step of stepsOf(markup)) {
    const fresh = [...step.fragment.querySelectorAll('*')].filter((element) => !seen.has(element));
    for (const element of fresh) seen.add(element);
    steps.push({ sanitised: fresh.length, into: step.into, top: [...step.fragment.children] });
    (step.into ?? root).append(step.fragment);
  }
  return { root, steps };
}

function whole(markup) {
  const root = document.createElement('div');
  root.append(toFragment(markup, resolveImage, window));
  return root;
}

describe('fragmentSteps', () => {
  it.each(Object.entries(CASES))('makes of %s, in small steps, exactly the DOM one sanitiser call makes of the whole', async (_, make) => {
    const markup = await make();
    const { root, steps } = placeSteps(markup);
    expect(root.innerHTML).toBe(whole(markup).innerHTML);
    expect(root.querySelectorAll(NEUTRALISED)).toHaveLength(0);
    for (const link of root.querySelectorAll('a[href]')) expect(link.getAttribute('href')).not.toMatch(/^javascript:/i);
    expect(steps.length).toBeGreaterThan(2);
    expect(Math.max(...steps.map((step) => step.sanitised))).toBeLessThan(1500);
  }, 30_000);

  it('grows a large table in a few ever larger steps, and brings a large code block in only once it is whole', async () => {
    const { root, steps: table } = placeSteps(await CASES['a table']());
    const body = root.querySelector('tbody');
    const growth = table.filter((step) => step.into === body).map((step) => step.top.length);
    expect(table[0].top.map((element) => element.tagName)).toEqual(['TABLE']);
    expect(growth.length).toBeGreaterThan(2);
    growth.slice(1, -1).forEach((rows, i) => expect(rows).toBeGreaterThanOrEqual(growth.slice(0, i + 1).reduce((a, b) => a + b) * 0.8));
    expect(growth.reduce((a, b) => a + b)).toBe(body.children.length);

    const code = await CASES['a highlighted code block']();
    const steps = placeSteps(code).steps;
    const placed = steps.filter((step) => step.top.some((element) => element.tagName === 'PRE'));
    expect(placed).toHaveLength(1);
    expect(placed[0].into).toBe(null);
    expect(steps.filter((step) => step.into === null && step !== placed[0]).every((step) => step.top.length === 0)).toBe(true);
    expect(placed[0].top[0].textContent).toBe(whole(code).querySelector('pre').textContent);
  }, 30_000);

  it('grows a code block in parts on the page, a few parts a step', async () => {
    const markup = await CASES['a code block in parts']();
    const { root, steps } = placeSteps(markup);
    const code = root.querySelector('pre > code');
    const parts = code.querySelectorAll(':scope > .code-part').length;
    const growth = steps.filter((step) => step.into === code).map((step) => step.top.filter((node) => node.classList?.contains('code-part')).length);
    // The block is on the page before its parts come.
    const shown = steps.findIndex((step) => step.into === null && step.top.some((element) => element.tagName === 'PRE'));
    expect(shown).toBeLessThan(steps.findIndex((step) => step.into === code));
    expect(parts).toBeGreaterThan(3);
    expect(growth.filter((count) => count > 0).length).toBeGreaterThan(2);
    expect(Math.max(...growth)).toBeLessThan(parts / 2);
    expect(growth.reduce((a, b) => a + b)).toBe(parts);
  }, 30_000);

  it.each([
    ['a table', 'a table in parts', 'table', 'tbody.table-part'],
    ['a paragraph', 'a paragraph in parts', 'p', '.text-part'],
  ])('grows %s in parts on the page, each part put in whole', async (_, name, holderSelector, partSelector) => {
    const { root, steps } = placeSteps(await CASES[name]());
    const holder = root.querySelector(holderSelector);
    const parts = [...holder.querySelectorAll(`:scope > ${partSelector}`)];
    const comingIn = steps.filter((step) => step.into === holder).flatMap((step) => step.top.filter((node) => node.matches(partSelector)));
    expect(parts.length).toBeGreaterThan(3);
    expect(comingIn).toEqual(parts);
    // Nothing goes into a part once it is in: each came whole.
    const cameIn = (part) => steps.findIndex((step) => step.into === holder && step.top.includes(part));
    steps.forEach((step, at) => {
      if (parts.includes(step.into)) expect(at).toBeLessThan(cameIn(step.into));
    });
  }, 30_000);

  it('takes markup of a usual size in one step, as one sanitiser call', () => {
    const markup = '<p>Text with <img src="a.png" alt="a"> and <a href="javascript:x">a link</a>.</p>';
    const { root, steps } = placeSteps(markup);
    expect(steps).toHaveLength(1);
    expect(root.innerHTML).toBe(whole(markup).innerHTML);
    expect(root.querySelector('img').getAttribute('src')).toBe('resolved:a.png');
  });
});

describe('screenSteps', () => {
  const STEP_TEXT = 2000;
  const inScreens = (markup) => screenSteps(markup, resolveImage, window, STEP_TEXT);
  // An ordinary document: many small blocks of every kind, as a first screen holds them.
  const ordinary = markdown(repeat(60, (i) => `## Part ${i}\n\nSome *text* with \`code\` and [a link](https://example.org/${i}).\n\n`
    + `- one\n- two\n\n| a | b |\n|---|---|\n| ${i} | x |\n\n\`\`\`js\nlet x = ${i};\nlet y = x;\n\`\`\`\n\n> quoted ${i} ${HOSTILE}\n\n`));

  it.each(Object.entries({ 'an ordinary document': ordinary, ...CASES }))(
    'makes of %s, in steps of about a screen, exactly the DOM one sanitiser call makes of the whole', async (_, make) => {
      const markup = await make();
      const { root, steps } = placeSteps(markup, inScreens);
      expect(root.innerHTML).toBe(whole(markup).innerHTML);
      expect(root.querySelectorAll(NEUTRALISED)).toHaveLength(0);
      expect(steps.length).toBeGreaterThan(2);
    }, 30_000);

  it('puts an ordinary document in steps that each weigh about as much, the last excepted', async () => {
    const { steps } = placeSteps(await ordinary(), inScreens);
    const weights = steps.map((step) => step.top.reduce((sum, element) => sum + textWeight(element), 0));
    for (const weight of weights.slice(0, -1)) {
      expect(weight).toBeGreaterThanOrEqual(STEP_TEXT * 0.9);
      expect(weight).toBeLessThan(STEP_TEXT * 1.5);
    }
  });

  it('takes markup shorter than a step in one step, as one sanitiser call', () => {
    const markup = '<p>Short, with <img src="a.png" alt="a">.</p>';
    const { root, steps } = placeSteps(markup, inScreens);
    expect(steps).toHaveLength(1);
    expect(root.innerHTML).toBe(whole(markup).innerHTML);
  });
});
