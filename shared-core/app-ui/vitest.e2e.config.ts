import { defineConfig } from 'vitest/config';

// The browser tests and the engine module's own tests: Node drives Debian's Chromium against the built
// page, one file at a time (the machine has two cores and each file starts its own browser).
export default defineConfig({
  test: {
    include: ['e2e/**/*.test.ts'],
    environment: 'node',
    globalSetup: ['e2e/globalSetup.ts'],
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    watch: false,
  },
});
