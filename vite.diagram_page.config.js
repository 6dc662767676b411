// The diagram page, built after the others into the same folder. In one
// build with the reader, the modules both use (the sanitiser, Vite's preload
// helper) became chunks of their own: more requests as the reader starts,
// which put off its first text.
import { pagesBuild } from './vite.config.js';

export default pagesBuild({ diagram_page: 'diagram_page/diagram_page.html' }, { emptyOutDir: false });
