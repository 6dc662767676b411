// Documents written for GitHub, rendered as their authors saw them there:
// every heading anchored, attributed fences, front matter, alerts, emoji and
// broken badges.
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
      frontMatter: [...document.querySelectorAll('#content > table.frontmatter tr')].map((row) =>
        [...row.children].map((cell) => `${cell.tagName}:${cell.textContent}`)),
      first: document.querySelector('#content').firstElementChild.className,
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
      rules: document.querySelectorAll('#content > hr').length,
      frontMatter: document.querySelectorAll('#content .frontmatter').length,
      code: document.querySelectorAll('#content pre').length,
    }))).toEqual({ link: 'the guide', rules: 2, frontMatter: 0, code: 0 });
  });
});
