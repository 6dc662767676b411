// GitHub's alerts: a blockquote whose first line is "[!NOTE]", "[!TIP]",
// "[!IMPORTANT]", "[!WARNING]" or "[!CAUTION]" becomes a titled callout.
import githubAlerts from 'markdown-it-github-alerts';
import { escapeHtml } from './highlight.js';

const OPENERS = new Set(['blockquote_open', 'alert_open']);
const CLOSERS = new Set(['blockquote_close', 'alert_close']);

/**
 * The plugin closes an alert at the first blockquote end it finds, which is a
 * nested quote's when the alert holds one; every end goes back to its own opener.
 */
function pairAlertEnds(state) {
  const open = [];
  for (const token of state.tokens) {
    if (OPENERS.has(token.type)) open.push(token);
    else if (CLOSERS.has(token.type)) {
      const opener = open.pop();
      if (!opener) continue;
      token.type = opener.type === 'alert_open' ? 'alert_close' : 'blockquote_close';
      token.tag = opener.tag;
    }
  }
}

/** The title is text from the document (a custom title follows the marker), so it is escaped. */
function renderAlertOpen(tokens, idx) {
  const { title, type, icon } = tokens[idx].meta;
  return `<div class="markdown-alert markdown-alert-${type}">\n<p class="markdown-alert-title">${icon}${escapeHtml(title)}</p>\n`;
}

export function alerts(md) {
  md.use(githubAlerts);
  md.core.ruler.after('github-alerts', 'alert-ends', pairAlertEnds);
  md.renderer.rules.alert_open = renderAlertOpen;
}
