import type { HostInvoke } from '../host/hostBridge';

/** What the host takes for bytes, base64 text or a list of numbers, kept as the numbers. */
function bytesOf(bytes: unknown): readonly number[] {
  return typeof bytes === 'string' ? Array.from(atob(bytes), (character) => character.charCodeAt(0)) : (bytes as number[]);
}

export type HostHandler = (args: Readonly<Record<string, unknown>>) => unknown;

/** A desktop host in memory: answers its commands, keeps what was written, records every call. */
export function fakeHost(handlers: Readonly<Record<string, HostHandler>> = {}) {
  const calls: [string, Readonly<Record<string, unknown>>][] = [];
  const written = new Map<string, string | readonly number[]>();
  let packages = 0;
  const defaults: Record<string, HostHandler> = {
    choose_backup_destination: () => 'C:/Out',
    default_output_folder: () => 'C:\\Users\\u\\Documents\\Vexmoor\\Exports',
    create_export_package: (args) => {
      packages += 1;
      const name = `Vexmoor_${packages}`;
      return { package_path: `${String(args.parentDestination)}/${name}`, package_name: name };
    },
    write_text_file: (args) => void written.set(String(args.path), String(args.contents)),
    write_binary_file: (args) => void written.set(String(args.path), bytesOf(args.bytes)),
    choose_save_file: (args) => `C:/saved/${String(args.defaultName)}`,
    reveal_in_finder: () => null,
  };
  const invoke: HostInvoke = async (command, args = {}) => {
    calls.push([command, args]);
    const handler = handlers[command] ?? defaults[command];
    if (!handler) throw `unknown command ${command}`;
    return handler(args);
  };
  return { invoke, calls, written, commands: () => calls.map(([command]) => command) };
}
