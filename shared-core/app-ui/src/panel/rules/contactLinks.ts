/** A telephone link's target: the number's digits and plus sign only. */
export function telephoneHref(number: string): string {
  return `tel:${number.replace(/[^\d+]/g, '')}`;
}

export function mailHref(address: string): string {
  return `mailto:${address}`;
}
