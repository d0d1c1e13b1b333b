import type { Engine } from '../engine/engine';

/** The engine as the workflow holds it: given at once, or its module still loading while the panel draws. */
export interface EngineHolder {
  /** Undefined while the module loads. */
  current(): Engine | undefined;
  /** The loaded engine, for steps that only run once it is there. */
  engine(): Engine;
  /**
   * Runs `step` now when the engine is there, else once it has loaded, in the order asked. A module that
   * fails to load never runs it: the page reports that failure in place of the panel.
   */
  whenReady<T>(step: () => T): T | Promise<Awaited<T>>;
}

function isPending(given: Engine | Promise<Engine>): given is Promise<Engine> {
  return typeof (given as Partial<Promise<Engine>>).then === 'function';
}

/** `loaded` is called once with an engine that was still loading, before any waiting step runs. */
export function holdEngine(given: Engine | Promise<Engine>, loaded: (engine: Engine) => void): EngineHolder {
  let current = isPending(given) ? undefined : given;
  const ready: Promise<Engine> = isPending(given)
    ? given.then(
        (engine) => {
          current = engine;
          loaded(engine);
          return engine;
        },
        () => new Promise<never>(() => undefined),
      )
    : Promise.resolve(given);
  return {
    current: () => current,
    engine() {
      if (!current) throw new Error('The engine is still loading.');
      return current;
    },
    // `then` flattens a step's own promise, which its type does not say.
    whenReady: <T>(step: () => T) => (current ? step() : (ready.then(step) as Promise<Awaited<T>>)),
  };
}
