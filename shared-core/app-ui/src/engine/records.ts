// The engine's records as the page reads them. The engine answers JSON; the records' shapes are written
// from the engine's own field lists into records.generated.ts.
export type * from './records.generated';
