import { describe, expect, it } from 'vitest';
import { fenceLanguage } from '../../ui/reader/render/fence_info.js';

const known = new Set(['rust', 'python', 'js', 'c++']);
const isKnown = (name) => known.has(name.toLowerCase());

describe('fenceLanguage', () => {
  it.each([
    ['rust', { word: 'rust', language: 'rust' }],
    ['Rust', { word: 'Rust', language: 'Rust' }],
    ['rust,ignore', { word: 'rust,ignore', language: 'rust' }],
    ['rust,no_run,edition2021', { word: 'rust,no_run,edition2021', language: 'rust' }],
    ['python {linenos=true}', { word: 'python', language: 'python' }],
    ['python{linenos=true}', { word: 'python{linenos=true}', language: 'python' }],
    ['  js title="x.js"  ', { word: 'js', language: 'js' }],
    ['js\ttitle', { word: 'js', language: 'js' }],
    ['c++', { word: 'c++', language: 'c++' }],
    ['nosuch,rust', { word: 'nosuch,rust', language: null }],
    ['{rust}', { word: '{rust}', language: null }],
    ['', { word: '', language: null }],
  ])('%j', (info, expected) => {
    expect(fenceLanguage(info, isKnown)).toEqual(expected);
  });
});
