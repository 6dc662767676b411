// GitHub's emoji shortcodes (":smile:"), with markdown-it-emoji's own rule,
// render rule and data. The plugin finds shortcodes with one regular
// expression that alternates all 1,900 names; JavaScriptCore takes tens of
// milliseconds to compile it and runs it slowly on every text token. A
// shortcode is a name between two colons and names hold no colon, so the
// same matches come from reading each name up to the next colon and looking
// it up.
import defs from 'markdown-it-emoji/lib/data/full.mjs';
import emojiHtml from 'markdown-it-emoji/lib/render.mjs';
import emojiReplace from 'markdown-it-emoji/lib/replace.mjs';

const NAMES = new Set(Object.keys(defs));
// The characters of every name; a run of others cannot be one.
const CANDIDATE = /:([+\-0-9_a-z]+):/g;

/**
 * The shortcodes of `text` as the plugin's expression matches them: left to
 * right, none overlapping the one before.
 * @returns {Generator<{index: number, code: string}>}
 */
function* shortcodes(text) {
  const candidate = new RegExp(CANDIDATE);
  for (let found = candidate.exec(text); found !== null; found = candidate.exec(text)) {
    const [code, name] = found;
    if (NAMES.has(name)) yield { index: found.index, code };
    // The closing colon may open the next shortcode.
    else candidate.lastIndex = found.index + code.length - 1;
  }
}

/** Stands in for the plugin's two expressions: its rule calls only test() and String#replace with a function. */
const matcher = {
  test: (text) => text.includes(':') && !shortcodes(text).next().done,
  [Symbol.replace](text, replacement) {
    let out = '';
    let last = 0;
    for (const { index, code } of shortcodes(text)) {
      out += text.slice(last, index) + replacement(code, index, text);
      last = index + code.length;
    }
    return out + text.slice(last);
  },
};

/** Shortcodes only: no emoticons such as ":)" turned into faces. */
export function emoji(md) {
  md.renderer.rules.emoji = emojiHtml;
  md.core.ruler.after('linkify', 'emoji', emojiReplace(md, defs, {}, matcher, matcher));
}
