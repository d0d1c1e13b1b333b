export declare function projectVersion(): string;
