// TypeScript resolves an import of "./vexmoor-engine.mjs" to this file; the
// declarations live in vexmoor-engine.d.ts.
export * from './vexmoor-engine.js';
export { default } from './vexmoor-engine.js';
