// jsdom has no CSS.escape; this follows CSSOM's "serialize an identifier".
export function cssEscape(value) {
  const text = String(value);
  let out = '';
  for (let i = 0; i < text.length; i += 1) {
    const unit = text.charCodeAt(i);
    const char = text[i];
    const isDigit = unit >= 0x30 && unit <= 0x39;
    if (unit === 0) out += '\uFFFD';
    else if ((unit >= 0x1 && unit <= 0x1f) || unit === 0x7f) out += `\\${unit.toString(16)} `;
    else if (isDigit && (i === 0 || (i === 1 && text[0] === '-'))) out += `\\${unit.toString(16)} `;
    else if (i === 0 && char === '-' && text.length === 1) out += '\\-';
    else if (unit >= 0x80 || char === '-' || char === '_' || isDigit || /[A-Za-z]/.test(char)) out += char;
    else out += `\\${char}`;
  }
  return out;
}
