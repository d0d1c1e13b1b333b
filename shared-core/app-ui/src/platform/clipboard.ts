/** The clipboard, falling back to the page's copy command on a hidden, read-only field. */
export async function copyText(value: string, scope: Window = window): Promise<void> {
  try {
    if (scope.navigator.clipboard) {
      await scope.navigator.clipboard.writeText(value);
      return;
    }
  } catch {
    // Denied or unavailable: the copy command below still works in most pages.
  }
  const field = scope.document.createElement('textarea');
  field.value = value;
  field.readOnly = true;
  field.style.position = 'fixed';
  field.style.opacity = '0';
  scope.document.body.append(field);
  field.select();
  try {
    if (!scope.document.execCommand('copy')) throw new Error('The browser refused to copy the log.');
  } finally {
    field.remove();
  }
}
