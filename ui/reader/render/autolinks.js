// Bare links as GitHub makes them: URLs with a scheme, "www." hosts and
// e-mail addresses. A bare host such as "README.md" or "notes.md" (".md" is a
// country's domain) is a file name in prose, so it stays text.

/** Ends of a word or host: "foo.www.example.com" holds no link. */
const insideWord = /[\p{L}\p{N}.\-/@:]/u;

/** A "www." host, its port and path; the rest of the host follows the prefix. */
const www = {
  validate(text, pos, linkify) {
    const before = text[pos - 'www.'.length - 1];
    if (before !== undefined && insideWord.test(before)) return 0;
    linkify.re.www ??= new RegExp(`^${linkify.re.src_host_port_strict}${linkify.re.src_path}`, 'i');
    return text.slice(pos).match(linkify.re.www)?.[0].length ?? 0;
  },
  normalize(match) {
    match.url = `http://${match.url}`;
  },
};

export function githubAutolinks(md) {
  md.linkify
    .set({ fuzzyLink: false, fuzzyEmail: true })
    // Protocol-relative "//host" is not a link in prose.
    .add('//', null)
    .add('www.', www);
}
