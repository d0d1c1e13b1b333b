const RAW_IMAGE_STATUS_TEXTS: Readonly<Record<string, string>> = {
  available: 'Available',
  'not-available': 'Not available',
  'permission-required': 'Permission required',
  failed: 'Failed',
  created: 'Created successfully',
};

export function rawImageStatusText(status: string): string {
  return Object.hasOwn(RAW_IMAGE_STATUS_TEXTS, status) ? (RAW_IMAGE_STATUS_TEXTS[status] ?? status) : status;
}
