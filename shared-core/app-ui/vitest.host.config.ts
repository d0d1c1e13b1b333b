import { defineConfig } from 'vitest/config';

// The browser host's own browser tests: the program named by VEXMOOR_BROWSER_HOST serves the page it
// embeds, and Debian's Chromium drives it. Run by `make host-test` (and against vexmoor.exe under Wine).
export default defineConfig({
  test: {
    include: ['e2e-host/**/*.test.ts'],
    environment: 'node',
    fileParallelism: false,
    testTimeout: 60_000,
    hookTimeout: 60_000,
    watch: false,
  },
});
