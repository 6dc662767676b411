// The page the reader's diagrams are drawn in. The host keeps it in a web view
// of its own, off screen and in a web process of its own: mermaid takes tens
// of milliseconds a drawing, which would otherwise hold up the reader's page,
// and its scratch drawing and style sheet restyle this empty page instead of
// the reader's. The host calls `drawDiagram` with each request and passes on
// the answer; the reader sanitises the markup itself.
import mermaid from 'mermaid';
import { diagramDrawer } from './draw_diagrams.js';

globalThis.drawDiagram = diagramDrawer(mermaid, document);
// The host may ask for a drawing before this module has run; such a request waits for this.
dispatchEvent(new Event('diagram-page-ready'));
