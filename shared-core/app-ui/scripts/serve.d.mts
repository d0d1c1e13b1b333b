import type { Server } from 'node:http';

export declare function startServer(options: { root: string; port?: number }): Promise<{ server: Server; url: string }>;
