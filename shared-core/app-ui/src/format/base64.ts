/** How many bytes go to String.fromCharCode at once: far below any engine's limit on arguments. */
const CHUNK = 0x8000;

interface OwnEncoder {
  toBase64?: (this: Uint8Array) => string;
}

/**
 * The bytes as base64 text (standard alphabet, padded): the web view's own encoder where it has one,
 * else btoa over the bytes as characters.
 */
export function base64Of(bytes: Uint8Array): string {
  const own = (bytes as OwnEncoder).toBase64;
  if (typeof own === 'function') return own.call(bytes);
  let binary = '';
  for (let at = 0; at < bytes.length; at += CHUNK) binary += String.fromCharCode(...bytes.subarray(at, at + CHUNK));
  return btoa(binary);
}
