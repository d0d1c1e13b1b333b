import { defineConfig } from 'vitest/config';

// The page benchmark: not part of the tests; `make bench-page` runs it and prints its figures.
export default defineConfig({
  test: {
    include: ['bench/**/*.bench.test.ts'],
    environment: 'node',
    globalSetup: ['e2e/globalSetup.ts'],
    fileParallelism: false,
    testTimeout: 900_000,
    hookTimeout: 120_000,
    watch: false,
  },
});
