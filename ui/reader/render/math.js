// Loaded on the first text with a "$": KaTeX is large and most documents need none.
import katex from '@vscode/markdown-it-katex';

/** TeX that KaTeX cannot parse shows KaTeX's error rendering instead of failing. */
export function addMath(md) {
  return md.use(katex, { throwOnError: false });
}
