// std::mt19937_64 in JavaScript, so the benchmark under Node fills its
// buffer with exactly the bytes the native benchmark uses. The 64-bit words
// are kept as 32-bit halves: BigInt arithmetic is far too slow for 64 MiB.
// Seeded with 5489, the 10000th output is 9981545732273789042, as the C++
// standard requires of std::mt19937_64.

const N = 312;
const M = 156;

export function mt19937_64(seed) {
  const hi = new Uint32Array(N);
  const lo = new Uint32Array(N);
  let x = BigInt.asUintN(64, BigInt(seed));
  hi[0] = Number(x >> 32n);
  lo[0] = Number(x & 0xffffffffn);
  for (let i = 1; i < N; ++i) {
    x = BigInt.asUintN(64, 6364136223846793005n * (x ^ (x >> 62n)) + BigInt(i));
    hi[i] = Number(x >> 32n);
    lo[i] = Number(x & 0xffffffffn);
  }
  let index = N;

  const twist = () => {
    for (let i = 0; i < N; ++i) {
      const j = (i + 1) % N;
      const k = (i + M) % N;
      // The upper bit of word i joined to the lower 63 bits of word i + 1.
      const yh = hi[i];
      const yl = (lo[i] & 0x80000000) | (lo[j] & 0x7fffffff);
      let nh = yh >>> 1;
      let nl = ((yl >>> 1) | (yh << 31)) >>> 0;
      if (yl & 1) {
        nh ^= 0xb5026f5a;
        nl ^= 0xa96619e9;
      }
      hi[i] = (hi[k] ^ nh) >>> 0;
      lo[i] = (lo[k] ^ nl) >>> 0;
    }
    index = 0;
  };

  // Writes the next output's halves into out: [high, low].
  return (out) => {
    if (index >= N) twist();
    let h = hi[index];
    let l = lo[index];
    ++index;
    // y ^= (y >> 29) & 0x5555555555555555
    let sh = h >>> 29;
    let sl = ((l >>> 29) | (h << 3)) >>> 0;
    h = (h ^ (sh & 0x55555555)) >>> 0;
    l = (l ^ (sl & 0x55555555)) >>> 0;
    // y ^= (y << 17) & 0x71D67FFFEDA60000
    sh = ((h << 17) | (l >>> 15)) >>> 0;
    sl = (l << 17) >>> 0;
    h = (h ^ (sh & 0x71d67fff)) >>> 0;
    l = (l ^ (sl & 0xeda60000)) >>> 0;
    // y ^= (y << 37) & 0xFFF7EEE000000000
    sh = (l << 5) >>> 0;
    h = (h ^ (sh & 0xfff7eee0)) >>> 0;
    // y ^= y >> 43
    l = (l ^ (h >>> 11)) >>> 0;
    out[0] = h;
    out[1] = l;
  };
}
