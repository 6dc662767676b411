// Documents written for GitHub, rendered as their authors saw them there:
// every heading anchored, attributed fences, front matter, alerts, emoji and
// broken badges.
import { mkdirSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { afterEach, describe, expect, it } from 'vitest';
import { launch, waitFor } from './harness/index.js';

const ENTER = '\uE007';

let program;
afterEach(async () => {
  await program?.close();
  program = undefined;
});

async function open(name, files) {
  program = await launch({ files, args: (d) => [join(d.docs, name)] });
  await program.waitForShown();
}

const waitInPage = (probe, what, ...args) =>
  waitFor(() => program.execute(probe, ...args), { what, timeout: 15_000 });

// Each slug is the name of a property of the page's document or of a form.
const COLLIDING = ['Scripts', 'Links', 'Images', 'Plugins', 'Forms', 'Title', 'Cookie', 'Domain', 'Body'];

describe('headings named after properties of the page', () => {
  const filler = 'A paragraph of filler text that takes up a line or two of the column.\n\n'.repeat(12);
  const contents = COLLIDING.map((name) => `- [${name}](#${name.toLowerCase()})`).join('\n');
  const text = `# Contents\n\n${contents}\n\n${COLLIDING.map((name) => `## ${name}\n\n${filler}`).join('')}`;

  it('are anchored, reached by their links, listed in the outline, and shadow nothing', async () => {
    await open('guide.md', { 'guide.md': text });
    // The window shows with the first screen; the rest follows.
    await waitInPage((count) => document.querySelectorAll('#content h2').length === count, 'the whole document', COLLIDING.length);
    expect(await program.execute(() => [...document.querySelectorAll('#content h2')].map((h) => h.id)))
      .toEqual(COLLIDING.map((name) => `user-content-${name.toLowerCase()}`));
    expect(await program.execute(() => [
      document.scripts instanceof HTMLCollection,
      document.forms instanceof HTMLCollection,
      document.images instanceof HTMLCollection,
      typeof document.cookie,
      document.body.tagName,
    ])).toEqual([true, true, true, 'string', 'BODY']);

    await program.execute(() => document.querySelector('#content a[href="#cookie"]').click());
    await waitInPage(() => Math.abs(document.getElementById('user-content-cookie').getBoundingClientRect().top - 24) <= 1,
      'the Cookie heading at the top');

    await program.pressKeys('o');
    expect(await program.execute(() => [...document.querySelectorAll('.outline.open li')].map((li) => li.textContent)))
      .toEqual(['Contents', ...COLLIDING]);
    expect(await program.execute(() => document.querySelector('.outline li.selected').textContent)).toBe('Cookie');
    await program.pressKeys('j', ENTER);
    await waitInPage(() => Math.abs(document.getElementById('user-content-domain').getBoundingClientRect().top - 24) <= 1,
      'the outline jump to Domain');

    await program.pressKeys(']');
    await waitInPage(() => Math.abs(document.getElementById('user-content-body').getBoundingClientRect().top - 24) <= 1,
      'the next heading, Body');
  });
});

describe('fences and front matter', () => {
  it('highlights attributed fences, shows front matter as a table, and renders a rule pair as Markdown', async () => {
    await open('book.md', {
      'book.md': '---\ntitle: The Book\ntags: [rust, guide]\n---\n\n# Chapter\n\n```rust,ignore\nfn main() {}\n```\n\n' +
        '```python {linenos=true}\nimport os\n```\n',
    });
    expect(await program.execute(() => ({
      rust: document.querySelector('#content code.hljs')?.className,
      rustTokens: document.querySelectorAll('#content code.hljs')[0]?.querySelector('.hljs-keyword')?.textContent,
      pythonTokens: document.querySelectorAll('#content code.hljs')[1]?.querySelector('.hljs-keyword')?.textContent,
      frontMatter: [...document.querySelectorAll('#content > .blocks > table.frontmatter tr')].map((row) =>
        [...row.children].map((cell) => `${cell.tagName}:${cell.textContent}`)),
      first: document.querySelector('#content > .blocks').firstElementChild.className,
    }))).toEqual({
      rust: 'hljs language-rust,ignore',
      rustTokens: 'fn',
      pythonTokens: 'import',
      frontMatter: [['TH:title', 'TD:The Book'], ['TH:tags', 'TD:[rust, guide]']],
      first: 'frontmatter',
    });

    program.write('book.md', '---\nRead [the guide](guide.md) first.\n\n## Install\n\nRun it.\n\n---\n\nThe end.\n');
    await waitInPage(() => document.querySelector('#content h2')?.textContent === 'Install', 'the rule pair rendered');
    expect(await program.execute(() => ({
      link: document.querySelector('#content a[href="guide.md"]')?.textContent,
      rules: document.querySelectorAll('#content > .blocks > hr').length,
      frontMatter: document.querySelectorAll('#content .frontmatter').length,
      code: document.querySelectorAll('#content pre').length,
    }))).toEqual({ link: 'the guide', rules: 2, frontMatter: 0, code: 0 });
  });
});

const settingsFor = (settings) => (d) => {
  mkdirSync(join(d.home, '.config/varnu'), { recursive: true });
  writeFileSync(join(d.home, '.config/varnu/settings.json'), JSON.stringify({ followSystem: false, ...settings }));
};

const GITHUB_README = `# tool

[![build passing](https://badges.invalid/ci.svg)](https://ci.invalid) [![crates.io](missing/crates.svg)](https://crates.invalid)

Party :tada: and \`:tada:\` and :no_such_code:.

A <mark>marked</mark> word.

> [!NOTE]
> Useful information.

> [!CAUTION]
> Negative potential consequences.

> [!OTHER]
> Just a quote.
`;

/** What the alerts, emoji and badges became, and the colours an alert is drawn in. */
const constructs = () => program.execute(() => {
  const rgb = (colour) => colour.match(/[\d.]+/g).slice(0, 3).map(Number);
  const alerts = [...document.querySelectorAll('#content > .blocks > .markdown-alert')];
  return {
    alerts: alerts.map((alert) => {
      const title = alert.querySelector('.markdown-alert-title');
      return {
        kind: alert.className,
        title: title?.textContent,
        icon: title?.querySelector('svg')?.getBoundingClientRect().width > 0,
        titleColour: rgb(getComputedStyle(title).color),
        borderColour: rgb(getComputedStyle(alert).borderLeftColor),
      };
    }),
    quotes: [...document.querySelectorAll('#content > .blocks > blockquote')].map((quote) => quote.textContent.trim()),
    emoji: document.querySelector('#content h1 + p + p').textContent,
    mark: ((style) => [rgb(style.color), rgb(style.backgroundColor)])(getComputedStyle(document.querySelector('#content p > mark'))),
    background: rgb(getComputedStyle(document.body).backgroundColor),
  };
});

/** WCAG contrast of two [r, g, b] colours. */
function contrast(a, b) {
  const luminance = (rgb) => {
    const [r, g, bl] = rgb.map((c) => (c / 255 <= 0.03928 ? c / 255 / 12.92 : ((c / 255 + 0.055) / 1.055) ** 2.4));
    return 0.2126 * r + 0.7152 * g + 0.0722 * bl;
  };
  const [light, dark] = [luminance(a), luminance(b)].sort((x, y) => y - x);
  return (light + 0.05) / (dark + 0.05);
}

describe('GitHub constructs', () => {
  it.each([
    ['clean light', { style: 'clean', appearance: 'light' }],
    ['themed dark', { style: 'themed', themedSource: 'fixed', palette: 'gruvbox', appearance: 'dark' }],
  ])('alerts, emoji and broken badges in %s', async (_name, settings) => {
    program = await launch({ files: { 'README.md': GITHUB_README }, args: (d) => [join(d.docs, 'README.md')], prepare: settingsFor(settings) });
    await program.waitForShown();
    const shown = await constructs();
    expect(shown.alerts.map(({ kind, title, icon }) => [kind, title, icon])).toEqual([
      ['markdown-alert markdown-alert-note', 'Note', true],
      ['markdown-alert markdown-alert-caution', 'Caution', true],
    ]);
    for (const alert of shown.alerts) {
      expect(contrast(alert.titleColour, shown.background)).toBeGreaterThanOrEqual(4.5);
      expect(alert.borderColour).toEqual(alert.titleColour);
    }
    expect(shown.alerts[0].titleColour).not.toEqual(shown.alerts[1].titleColour);
    expect(shown.quotes).toEqual(['[!OTHER]\nJust a quote.']);
    expect(shown.emoji).toBe('Party 🎉 and :tada: and :no_such_code:.');
    // A marked word is drawn in the palette's highlight, readable on it.
    expect(contrast(...shown.mark)).toBeGreaterThanOrEqual(4.5);
    expect(shown.mark[1]).not.toEqual([255, 255, 0]);

    const badges = await waitInPage(() => {
      const texts = [...document.querySelectorAll('#content a > .broken-image')].map((badge) => badge.textContent);
      return texts.length === 2 && { texts, images: document.querySelectorAll('#content img').length };
    }, 'both badges shown as text');
    expect(badges).toEqual({ texts: ['build passing', 'crates.io'], images: 0 });
  });
});

describe('empty states', () => {
  it('fit the window: G scrolls nothing', async () => {
    program = await launch();
    await program.waitForShown();
    await waitInPage(() => document.querySelector('#content > .empty') !== null, 'the welcome state');
    // With nothing to scroll, G has nowhere to go.
    await program.pressKeys('G');
    expect(await program.execute(() => {
      const page = document.scrollingElement;
      const box = document.querySelector('.empty').getBoundingClientRect();
      return { scrollable: page.scrollHeight - page.clientHeight, top: page.scrollTop, centred: Math.abs(box.top + box.height / 2 - page.clientHeight / 2) < 40 };
    })).toEqual({ scrollable: 0, top: 0, centred: true });
  });
});

describe('line breaking', () => {
  it('breaks inline code at its spaces only, and sizes a column of options to its content', async () => {
    // Each paragraph puts the code a word further along, so it meets the end of a line everywhere.
    const paragraphs = Array.from({ length: 30 }, (_, i) => `${'word '.repeat(i + 8)}\`tally --style=numbers,changes a-b.md\` end`);
    const table = `| Option | Description |\n|---|---|\n| header-filename | ${'A description that goes on and on. '.repeat(4)}|\n`;
    await open('options.md', { 'options.md': `${paragraphs.join('\n\n')}\n\n${table}` });
    expect(await program.execute(() => {
      const lines = (range) => new Set([...range.getClientRects()].map((rect) => Math.round(rect.top))).size;
      const textLines = (element) => {
        const range = document.createRange();
        range.selectNodeContents(element);
        return lines(range);
      };
      // The text before each character that starts a new line inside the code.
      const breaksIn = (code) => {
        const text = code.firstChild;
        const range = document.createRange();
        const tops = Array.from(text.data, (_, i) => {
          range.setStart(text, i);
          range.setEnd(text, i + 1);
          return Math.round(range.getBoundingClientRect().top);
        });
        return tops.flatMap((top, i) => (i > 0 && top !== tops[i - 1] ? [text.data.slice(0, i)] : []));
      };
      const breaks = [...document.querySelectorAll('#content p > code')].flatMap(breaksIn);
      const [option, description] = document.querySelectorAll('#content td');
      return {
        breaks: breaks.length > 0,
        afterSpaces: breaks.filter((before) => !before.endsWith(' ')),
        optionLines: textLines(option),
        descriptionWraps: textLines(description) > 1,
      };
    })).toEqual({ breaks: true, afterSpaces: [], optionLines: 1, descriptionWraps: true });
  });
});

describe('image sizes', () => {
  it('keep the size their attributes give, and their proportions when narrowed to the column', async () => {
    const wide = '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="100"><rect width="400" height="100" fill="red"/></svg>';
    await open('sizes.md', {
      'wide.svg': wide,
      'sizes.md': [
        '<img id="by-height" src="wide.svg" height="20">',
        '<img id="by-width" src="wide.svg" width="100">',
        '<img id="too-wide" src="wide.svg" width="4000" height="1000">',
        '<img id="natural" src="wide.svg">',
      ].join('\n\n'),
    });
    const sizes = await waitInPage(() => {
      const images = [...document.querySelectorAll('#content img')];
      if (images.length < 4 || !images.every((image) => image.complete && image.naturalWidth > 0)) return null;
      const column = document.querySelector('#content').clientWidth;
      return Object.fromEntries(images.map((image) => {
        const { width, height } = image.getBoundingClientRect();
        return [image.id.replace('user-content-', ''), { ratio: Math.round(width / height), fits: width <= column, height: Math.round(height) }];
      }));
    }, 'the images to load');
    expect(sizes['by-height']).toEqual({ ratio: 4, fits: true, height: 20 });
    expect(sizes['by-width']).toEqual({ ratio: 4, fits: true, height: 25 });
    expect(sizes['too-wide']).toMatchObject({ ratio: 4, fits: true });
    expect(sizes.natural).toEqual({ ratio: 4, fits: true, height: 100 });
  });
});
