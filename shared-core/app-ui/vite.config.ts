import { defineConfig } from 'vite';
import react from '@vitejs/plugin-react';
import { engineBesidePage } from './engineBesidePage.mjs';
import { projectVersion } from './projectVersion.mjs';

export default defineConfig({
  // Relative asset URLs: the built page is loaded from a plain folder, a static
  // server or the desktop host's own scheme, never from a fixed site root.
  base: './',
  plugins: [react(), engineBesidePage()],
  define: { __VEXMOOR_VERSION__: JSON.stringify(projectVersion()) },
  server: {
    // The text tables live beside the engine in ../app/texts.
    fs: { allow: ['..'] },
  },
});
