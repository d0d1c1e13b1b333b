// Draws the front panel picture behind the stage as SVG and prints it to standard output.
// `make skin` renders it to public/gui/MainPage.jpg (rsvg-convert, then ImageMagick for the JPEG).
// Every place here is in stage pixels and must match the live overlays laid over the picture.

const W = 1600;
const H = 900;
const LABEL = '#b9b7a8';
const DIM = '#77766c';
const FONT = "DejaVu Sans, Helvetica, Arial, sans-serif";

const parts = [];
const add = (svg) => parts.push(svg);

function text(x, y, value, { size = 11, fill = LABEL, weight = 700, anchor = 'start', spacing = 1.2 } = {}) {
  add(
    `<text x="${x}" y="${y}" font-family="${FONT}" font-size="${size}" font-weight="${weight}" fill="${fill}" ` +
      `text-anchor="${anchor}" letter-spacing="${spacing}">${value}</text>`,
  );
}

/** A recessed area with a thin light edge at the bottom right and a painted title above it. */
function frame(x, y, w, h, title, titleAt = 'above') {
  add(`<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="6" fill="url(#recess)" stroke="#020302" stroke-width="2"/>`);
  add(`<rect x="${x + 1.5}" y="${y + 1.5}" width="${w - 3}" height="${h - 3}" rx="5" fill="none" stroke="#2b2f2b" stroke-width="1"/>`);
  if (!title) return;
  if (titleAt === 'inside') {
    text(x + 14, y + 19, title, { size: 10.5, weight: 800, spacing: 2, fill: DIM });
    return;
  }
  add(`<rect x="${x + 10}" y="${y - 17}" width="${title.length * 8.2 + 18}" height="14" fill="#151715"/>`);
  text(x + 19, y - 6, title, { size: 10.5, weight: 800, spacing: 2 });
}

/** A plain rectangular key with a soft top light. */
function key(x, y, w, h, face = 'url(#key)') {
  add(`<rect x="${x}" y="${y + 2}" width="${w}" height="${h}" rx="3" fill="#000" opacity="0.6"/>`);
  add(`<rect x="${x}" y="${y}" width="${w}" height="${h}" rx="3" fill="${face}" stroke="#060706"/>`);
  add(`<rect x="${x + 2}" y="${y + 1.5}" width="${w - 4}" height="2" rx="1" fill="#fff" opacity="0.07"/>`);
}

function screw(x, y) {
  add(`<circle cx="${x}" cy="${y}" r="6" fill="url(#screw)" stroke="#050505"/>`);
  add(`<path d="M${x - 4} ${y - 1.5} L${x + 4} ${y + 1.5}" stroke="#0b0b0b" stroke-width="1.6"/>`);
}

function defs() {
  add(`<defs>
  <linearGradient id="body" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#252826"/><stop offset="0.08" stop-color="#1b1d1c"/>
    <stop offset="0.6" stop-color="#151716"/><stop offset="1" stop-color="#0e0f0e"/>
  </linearGradient>
  <pattern id="brush" width="6" height="6" patternUnits="userSpaceOnUse">
    <rect width="6" height="6" fill="none"/><path d="M0 1.5 H6" stroke="#ffffff" stroke-opacity="0.018"/>
    <path d="M0 4.5 H6" stroke="#000" stroke-opacity="0.06"/>
  </pattern>
  <linearGradient id="recess" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#080908"/><stop offset="1" stop-color="#111311"/>
  </linearGradient>
  <linearGradient id="key" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#3a3e3a"/><stop offset="1" stop-color="#161816"/>
  </linearGradient>
  <linearGradient id="keyLight" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#8e8c80"/><stop offset="1" stop-color="#58574f"/>
  </linearGradient>
  <linearGradient id="keyRed" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#7a2b25"/><stop offset="1" stop-color="#3e1411"/>
  </linearGradient>
  <linearGradient id="glass" x1="0" y1="0" x2="1" y2="1">
    <stop offset="0" stop-color="#a9b37e"/><stop offset="1" stop-color="#838e5b"/>
  </linearGradient>
  <linearGradient id="bezel" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#050605"/><stop offset="1" stop-color="#2a2d2a"/>
  </linearGradient>
  <radialGradient id="knob" cx="0.42" cy="0.36" r="0.7">
    <stop offset="0" stop-color="#55595a"/><stop offset="0.55" stop-color="#232526"/><stop offset="1" stop-color="#0b0c0c"/>
  </radialGradient>
  <radialGradient id="screw" cx="0.4" cy="0.35" r="0.7">
    <stop offset="0" stop-color="#8a8a84"/><stop offset="1" stop-color="#2c2c29"/>
  </radialGradient>
  <radialGradient id="ledWell" cx="0.5" cy="0.5" r="0.5">
    <stop offset="0" stop-color="#000"/><stop offset="1" stop-color="#1d201d"/>
  </radialGradient>
  <linearGradient id="wheel" x1="0" y1="0" x2="1" y2="0">
    <stop offset="0" stop-color="#0b0c0b"/><stop offset="0.5" stop-color="#3b3f3c"/><stop offset="1" stop-color="#0b0c0b"/>
  </linearGradient>
  <linearGradient id="drive" x1="0" y1="0" x2="0" y2="1">
    <stop offset="0" stop-color="#2c2f2c"/><stop offset="1" stop-color="#121412"/>
  </linearGradient>
</defs>`);
}

function body() {
  add(`<rect width="${W}" height="${H}" fill="url(#body)"/>`);
  add(`<rect width="${W}" height="${H}" fill="url(#brush)"/>`);
  // Wooden-looking end cheeks would be a maker's trademark look; plain dark metal ends instead.
  add(`<rect x="0" y="0" width="22" height="${H}" fill="#0a0b0a"/><rect x="${W - 22}" y="0" width="22" height="${H}" fill="#0a0b0a"/>`);
  add(`<rect x="22" y="0" width="${W - 44}" height="3" fill="#3c403c"/>`);
  add(`<path d="M22 268 H${W - 22}" stroke="#070807" stroke-width="2"/><path d="M22 270 H${W - 22}" stroke="#2a2d2a" stroke-width="1"/>`);
  for (const [x, y] of [[36, 18], [W - 36, 18], [36, H - 18], [W - 36, H - 18]]) screw(x, y);
}

function brand() {
  text(56, 62, 'BRANNOCK', { size: 15, weight: 800, fill: '#9d9b8e', spacing: 6 });
  text(56, 104, 'VEXMOOR', { size: 40, weight: 900, fill: '#e2dfcf', spacing: 5 });
  text(58, 128, 'SY-SERIES DISK PRESERVATION SYSTEM', { size: 10.5, weight: 700, fill: DIM, spacing: 2.4 });
  add(`<rect x="58" y="140" width="250" height="2" fill="#7f8e59" opacity="0.8"/>`);
  text(58, 162, 'READ-ONLY  •  DIGITAL RESCUE', { size: 9.5, weight: 700, fill: DIM, spacing: 2 });
}

function powerAndEject() {
  text(470, 96, 'POWER', { size: 9.5 });
  key(470, 104, 46, 30, 'url(#keyRed)');
  add(`<circle cx="524" cy="119" r="3" fill="#3a0d0b" stroke="#000"/>`);
  text(470, 160, 'EJECT', { size: 9.5 });
  key(470, 168, 46, 24);
  add(`<path d="M485 186 h16 M493 175 l8 7 h-16 z" fill="#8e8c80" stroke="#8e8c80" stroke-width="1.2"/>`);
}

function lcd() {
  // The bezel and the glass: the live LCD overlay sits exactly on the glass at 600,88, 322 x 114.
  add(`<rect x="586" y="74" width="350" height="142" rx="8" fill="url(#bezel)" stroke="#000" stroke-width="2"/>`);
  add(`<rect x="596" y="84" width="330" height="122" rx="4" fill="#050605"/>`);
  add(`<rect x="600" y="88" width="322" height="114" rx="3" fill="url(#glass)"/>`);
  add(`<rect x="600" y="88" width="322" height="114" rx="3" fill="none" stroke="#2a3020" stroke-width="2" opacity="0.7"/>`);
  text(761, 68, 'LCD', { size: 9, fill: DIM, anchor: 'middle', spacing: 4 });
}

function softKeys() {
  // Five keys behind the live mode strip (602,223, 388 x 30, five columns 7 px apart).
  const width = (388 - 4 * 7) / 5;
  for (let i = 0; i < 5; i += 1) key(602 + i * (width + 7), 223, width, 30);
}

function dataEntry() {
  // DATA knob, CURSOR keys and -/NO +/YES keys to the right of the LCD.
  text(1010, 96, 'DATA', { size: 9.5 });
  add(`<circle cx="1052" cy="150" r="46" fill="#050605"/>`);
  add(`<circle cx="1052" cy="150" r="40" fill="url(#knob)" stroke="#000" stroke-width="2"/>`);
  for (let i = 0; i < 24; i += 1) {
    const a = (i / 24) * Math.PI * 2;
    const x1 = 1052 + Math.cos(a) * 34;
    const y1 = 150 + Math.sin(a) * 34;
    const x2 = 1052 + Math.cos(a) * 39;
    const y2 = 150 + Math.sin(a) * 39;
    add(`<path d="M${x1.toFixed(1)} ${y1.toFixed(1)} L${x2.toFixed(1)} ${y2.toFixed(1)}" stroke="#484b48" stroke-width="2"/>`);
  }
  add(`<circle cx="1052" cy="122" r="3" fill="#c8c5b5"/>`);

  text(1122, 96, 'CURSOR', { size: 9.5 });
  key(1150, 104, 34, 24);
  key(1118, 132, 34, 24);
  key(1182, 132, 34, 24);
  key(1150, 160, 34, 24);
  add(`<path d="M1167 110 l-6 8 h12 z M1124 144 l8 -6 v12 z M1210 144 l-8 -6 v12 z M1167 178 l-6 -8 h12 z" fill="#8e8c80"/>`);

  text(1122, 214, '-/NO', { size: 9.5 });
  key(1122, 220, 42, 24);
  text(1178, 214, '+/YES', { size: 9.5 });
  key(1178, 220, 42, 24);
}

function statusColumn() {
  // LEDs at 1295,89, 8 px each, 22 px apart; the painted labels stand beside them.
  text(1290, 76, 'STATUS', { size: 9.5, fill: DIM, spacing: 2 });
  const names = ['DRIVE', 'READ', 'WRITE', 'SCAN', 'ERROR'];
  names.forEach((name, i) => {
    const cy = 89 + i * 22 + 4;
    add(`<circle cx="1299" cy="${cy}" r="7" fill="url(#ledWell)" stroke="#000"/>`);
    add(`<circle cx="1299" cy="${cy}" r="4" fill="#0c0f0c"/>`);
    text(1314, cy + 3.5, name, { size: 10, spacing: 1.5 });
  });
}

function utility() {
  // Blank keys behind the live utility block (1390,82, width 150).
  frame(1380, 64, 170, 118, 'UTILITY');
  key(1390, 82, 71, 31);
  key(1469, 82, 71, 31);
  key(1390, 122, 150, 31);
}

function drive() {
  // The drive section: a floppy drive above the source buttons (56,386, width 282) and an empty
  // frame behind the drive readout, which starts 22 px below the 38 px buttons.
  frame(44, 290, 306, 88, 'DRIVE');
  add(`<rect x="56" y="300" width="282" height="68" rx="4" fill="url(#drive)" stroke="#040504"/>`);
  add(`<rect x="76" y="322" width="200" height="10" rx="3" fill="#030403" stroke="#3a3d3a"/>`);
  add(`<rect x="86" y="326" width="180" height="2" fill="#1a1c1a"/>`);
  key(292, 338, 34, 18);
  add(`<circle cx="300" cy="318" r="3.5" fill="#1b2a19" stroke="#000"/>`);
  text(76, 356, '3.5" 2DD / 2HD', { size: 8.5, fill: DIM, spacing: 1.5 });
  frame(52, 442, 290, 136, '');
}

function wheels() {
  frame(44, 624, 306, 232, '');
  for (const [x, label] of [[96, 'PITCH'], [226, 'MODULATION']]) {
    add(`<rect x="${x - 6}" y="646" width="74" height="176" rx="6" fill="#050605" stroke="#262926"/>`);
    add(`<rect x="${x + 12}" y="656" width="38" height="156" rx="6" fill="url(#wheel)" stroke="#000"/>`);
    for (let y = 664; y < 808; y += 9) {
      add(`<path d="M${x + 14} ${y} H${x + 48}" stroke="#000" stroke-opacity="0.45" stroke-width="1.2"/>`);
    }
    add(`<rect x="${x + 12}" y="729" width="38" height="4" fill="#8e8c80" opacity="0.8"/>`);
    text(x + 31, 842, label, { size: 9.5, anchor: 'middle', spacing: 1.6 });
  }
}

function bayFrames() {
  // FILE BROWSER behind the page bay's upper panels (388,304, 820 wide), LOG and SELECTION INFO
  // along the bottom; the data page's selection panel lies on SELECTION INFO (978,728, 590 x 106).
  // The bay's tallest upper panel (RESCUE, 420 high) ends at 724; the selection panel starts at 728.
  frame(380, 296, 836, 430, 'FILE BROWSER');
  frame(380, 734, 584, 114, 'LOG', 'inside');
  frame(972, 728, 602, 112, 'SELECTION INFO', 'inside');
  // EXPORT CENTER behind the Export Center overlay (1227,296, 322 wide, at least 432 high).
  frame(1221, 288, 334, 434, 'EXPORT CENTER');
  for (let i = 0; i < 5; i += 1) {
    add(`<path d="M392 ${768 + i * 16} H950" stroke="#1f231f" stroke-width="1"/>`);
  }
}

function vignette() {
  add(`<radialGradient id="vig" cx="0.5" cy="0.45" r="0.75"><stop offset="0.6" stop-color="#000" stop-opacity="0"/>
    <stop offset="1" stop-color="#000" stop-opacity="0.35"/></radialGradient>`);
  add(`<rect width="${W}" height="${H}" fill="url(#vig)"/>`);
}

defs();
body();
brand();
powerAndEject();
lcd();
softKeys();
dataEntry();
statusColumn();
utility();
drive();
wheels();
bayFrames();
vignette();

process.stdout.write(
  `<svg xmlns="http://www.w3.org/2000/svg" width="${W}" height="${H}" viewBox="0 0 ${W} ${H}">\n${parts.join('\n')}\n</svg>\n`,
);
