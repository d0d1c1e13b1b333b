import type { LogMessage } from '../engine/records';
import type { Language } from '../i18n/language';
import { text } from '../i18n/text';

const twoDigits = (value: number): string => String(value).padStart(2, '0');

/** "[HH:MM:SS] message" with the local time of day, 24-hour. */
export function stampLine(time: Date, message: string): string {
  const clock = [time.getHours(), time.getMinutes(), time.getSeconds()].map(twoDigits).join(':');
  return `[${clock}] ${message}`;
}

/** An engine message in the window's language: a keyed text from the tables, or its fixed English text. */
export function renderMessage(language: Language, message: LogMessage): string {
  if (!('key' in message)) return message.text;
  if (!message.values) return text(language, message.key);
  const values = Object.fromEntries(
    Object.entries(message.values).map(([name, value]) => [
      name,
      typeof value === 'string' ? value : renderMessage(language, value),
    ]),
  );
  return text(language, message.key, values);
}

/** A new window's log: the two start lines. */
export function startLines(language: Language, time: Date): string[] {
  return [stampLine(time, text(language, 'log.ready')), stampLine(time, text(language, 'log.readOnly'))];
}
