import type { Plugin } from 'vite';

export declare const ENGINE_FILES: readonly string[];
export declare function engineBesidePage(): Plugin;
