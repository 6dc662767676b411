// The page the reader draws its diagrams in, from an off-screen frame. Mermaid
// puts its scratch drawing and that drawing's style sheet into the document it
// runs in; here, that restyles this empty page instead of every drawing the
// reader already shows. The reader hands over a message port and gets back
// SVG markup, which it sanitises itself.
import mermaid from 'mermaid';
import { serveDiagrams } from './serve_diagrams.js';

function connect(event) {
  if (event.source !== window.parent || event.origin !== window.location.origin || event.ports.length !== 1) return;
  window.removeEventListener('message', connect);
  serveDiagrams(event.ports[0], mermaid, document);
}

window.addEventListener('message', connect);
