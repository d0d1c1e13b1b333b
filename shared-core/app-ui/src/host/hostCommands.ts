import { base64Of } from '../format/base64';
import { TextError } from '../i18n/textError';
import { failureMessage, type HostInvoke } from './hostBridge';

/** The package folder the host has just made; the page relies on these two fields only. */
export interface PackageInfo {
  readonly package_path: string;
  readonly package_name: string;
}

function text(answer: unknown, command: string): string {
  if (typeof answer !== 'string') throw new TextError('error.hostNoPath', { command });
  return answer;
}

/** The chosen folder, or null when the user cancelled (a failure whose text mentions "cancel"). */
export async function chooseOutputFolder(invoke: HostInvoke): Promise<string | null> {
  try {
    return text(await invoke('choose_backup_destination'), 'choose_backup_destination');
  } catch (failure) {
    if (failureMessage(failure).toLowerCase().includes('cancel')) return null;
    throw failure;
  }
}

export async function defaultOutputFolder(invoke: HostInvoke): Promise<string> {
  return text(await invoke('default_output_folder'), 'default_output_folder');
}

export async function chooseSaveFile(invoke: HostInvoke, title: string, defaultName: string): Promise<string | null> {
  const answer = await invoke('choose_save_file', { title, defaultName });
  return answer === null || answer === undefined ? null : text(answer, 'choose_save_file');
}

export async function writeTextFile(invoke: HostInvoke, path: string, contents: string): Promise<void> {
  await invoke('write_text_file', { path, contents });
}

/** The bridge carries JSON: bytes travel as base64 text, which the host takes beside a list of numbers. */
export async function writeBinaryFile(invoke: HostInvoke, path: string, bytes: Uint8Array): Promise<void> {
  await invoke('write_binary_file', { path, bytes: base64Of(bytes) });
}

export async function createExportPackage(invoke: HostInvoke, parentDestination: string): Promise<PackageInfo> {
  const answer = (await invoke('create_export_package', { parentDestination })) as Partial<PackageInfo> | null;
  if (typeof answer?.package_path !== 'string' || typeof answer.package_name !== 'string') {
    throw new TextError('error.hostNoPackageFolder');
  }
  return { package_path: answer.package_path, package_name: answer.package_name };
}

export async function revealFolder(invoke: HostInvoke, path: string): Promise<void> {
  await invoke('reveal_in_finder', { path });
}

/** Hands a web link (http or https only) to the system browser. */
export async function openExternalUrl(invoke: HostInvoke, url: string): Promise<void> {
  await invoke('open_external_url', { url });
}
