// Which language a fence's info string names. Books and READMEs add
// attributes to it: "rust,ignore", "python {linenos=true}", 'js title="x.js"'.

/**
 * @param {string} info the fence's info string, or its first word
 * @param {(name: string) => boolean} isKnown whether a language of that name (or alias) exists
 * @returns {{word: string, language: string | null}} the first word as written, and the
 *   language: that word when known, else its part before the first "," or "{" when known
 */
export function fenceLanguage(info, isKnown) {
  const word = info.trim().split(/\s/, 1)[0];
  const candidates = [word, word.split(/[,{]/, 1)[0]];
  const language = candidates.find((name) => name !== '' && isKnown(name)) ?? null;
  return { word, language };
}
