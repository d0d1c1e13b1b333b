// Draws the Vexmoor mark as SVG and prints it to standard output: a dark front-panel tile holding a
// floppy disk whose label is a lit LCD showing a "V" waveform. `make icons` renders it to every size
// in generated/. Drawn on a 256 grid with shapes broad enough to read at 16 pixels.

const SIZE = 256;
const parts = [];
const add = (svg) => parts.push(svg);

function defs() {
  add(`<defs>
  <linearGradient id="panel" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#3a3e3a"/><stop offset="1" stop-color="#121412"/>
  </linearGradient>
  <linearGradient id="disk" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#6a6f70"/><stop offset="1" stop-color="#3a3e3a"/>
  </linearGradient>
  <linearGradient id="shutter" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#c8c5b5"/><stop offset="1" stop-color="#8e8c80"/>
  </linearGradient>
  <linearGradient id="glass" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#a9b37e"/><stop offset="1" stop-color="#7f8e59"/>
  </linearGradient>
</defs>`);
}

/** The tile: a rounded square with a light top edge, like a key cap of the panel. */
function tile() {
  add(`<rect x="8" y="8" width="240" height="240" rx="44" fill="url(#panel)" stroke="#050605" stroke-width="4"/>`);
  add(`<rect x="14" y="12" width="228" height="6" rx="3" fill="#ffffff" opacity="0.08"/>`);
}

/** A 3.5-inch disk with its cut corner, metal shutter and window. */
function disk() {
  add(`<path d="M44 52 a8 8 0 0 1 8 -8 h138 l22 22 v138 a8 8 0 0 1 -8 8 h-152 a8 8 0 0 1 -8 -8 z" ` +
    `fill="url(#disk)" stroke="#050605" stroke-width="4"/>`);
  add(`<rect x="84" y="44" width="88" height="58" rx="3" fill="url(#shutter)" stroke="#050605" stroke-width="3"/>`);
  add(`<rect x="140" y="54" width="20" height="38" rx="2" fill="#2a2d2a"/>`);
}

/** The label as a lit LCD with the mark: a "V" drawn as one waveform stroke. */
function lcdLabel() {
  add(`<rect x="64" y="118" width="128" height="82" rx="6" fill="url(#glass)" stroke="#050605" stroke-width="3"/>`);
  add(`<polyline points="78,146 96,146 128,188 160,146 178,146" fill="none" stroke="#1d2414" ` +
    `stroke-width="14" stroke-linejoin="round" stroke-linecap="round"/>`);
  add(`<polyline points="104,132 128,164 152,132" fill="none" stroke="#1d2414" stroke-width="8" ` +
    `stroke-linejoin="round" stroke-linecap="round" opacity="0.45"/>`);
}

defs();
tile();
disk();
lcdLabel();
process.stdout.write(
  `<svg xmlns="http://www.w3.org/2000/svg" width="${SIZE}" height="${SIZE}" viewBox="0 0 ${SIZE} ${SIZE}">\n` +
    `${parts.join('\n')}\n</svg>\n`,
);
