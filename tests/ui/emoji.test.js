import { describe, expect, it } from 'vitest';
import MarkdownIt from 'markdown-it';
import { full as emojiPlugin } from 'markdown-it-emoji';
import defs from 'markdown-it-emoji/lib/data/full.mjs';
import { emoji } from '../../ui/reader/render/emoji.js';

describe('emoji shortcodes found without the plugin\'s expression', () => {
  const engine = () => new MarkdownIt({ html: true, linkify: true, typographer: true });
  const withPlugin = engine().use(emojiPlugin, { shortcuts: {} });
  const withLookup = engine().use(emoji);

  it.each([
    ['neighbours and a shared colon', ':tada::tada: :smile:smile: :foo:smile: :no_such:tada:x ::smile:: :smile:::'],
    ['names with signs, digits and underscores', ':+1: :-1: :100: :1st_place_medal: :e-mail: :t-rex:'],
    ['unknown, upper-case and spaced names', ':no_such: :SMILE: :smile : : smile: :smi le: :sm😀ile:'],
    ['prototype names', ':constructor: :__proto__: :hasOwnProperty: :toString:'],
    ['emoticons stay', ':) :-( :D ;) <3 :/ :p'],
    ['code, links and autolinks', '`:tada:` [:tada:](#x) <https://x.org/:tada:> https://x.org/:tada: www.x.org/:tada:'],
    ['emphasis and line breaks around', '*:tada:* **:smile:**\n:tada:\n\n# :rocket: title\n\n- :bug: item'],
    ['a long run of colons and names', `${':'.repeat(200)}${'smile:'.repeat(50)}x:tada${':'.repeat(3)}`],
  ])('renders what the plugin renders: %s', (_name, text) => {
    expect(withLookup.render(text)).toBe(withPlugin.render(text));
  });

  it('renders every name the plugin knows', () => {
    const text = Object.keys(defs).map((name, i) => (i % 3 ? `:${name}:` : `a:${name}:b`)).join(' ');
    expect(withLookup.render(text)).toBe(withPlugin.render(text));
  });
});
