/** Calls one named host command with its arguments; rejects with the host's failure text. */
export type HostInvoke = (command: string, args?: Readonly<Record<string, unknown>>) => Promise<unknown>;

interface ScriptMessageHandler {
  postMessage(message: unknown): Promise<unknown>;
}

interface HostScope {
  readonly webkit?: { readonly messageHandlers?: Readonly<Record<string, ScriptMessageHandler | undefined>> };
}

/** The name under which the desktop host registers its command bridge in the page's global scope. */
export const HOST_BRIDGE_NAME = 'vexmoor';

/**
 * The host's command bridge when the page runs inside the desktop host (host mode), else undefined and
 * the page is a plain web page.
 */
export function findHostInvoke(scope: unknown = globalThis): HostInvoke | undefined {
  const handler = (scope as HostScope).webkit?.messageHandlers?.[HOST_BRIDGE_NAME];
  if (!handler || typeof handler.postMessage !== 'function') return undefined;
  return (command, args = {}) => handler.postMessage({ command, args });
}

/** A rejection as a message text: an error's message, else the value's text form. */
export function failureMessage(failure: unknown): string {
  return failure instanceof Error ? failure.message : String(failure);
}
