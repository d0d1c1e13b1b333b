/** A File as the folder picker delivers it (jsdom and Node lack webkitRelativePath, so it is set here). */
export function pickedFile(relativePath: string, content: string | Uint8Array<ArrayBuffer>, delayMs = 0): File {
  const file = new File([content], relativePath.split('/').pop() ?? relativePath, { lastModified: 0 });
  Object.defineProperty(file, 'webkitRelativePath', { value: relativePath.includes('/') ? relativePath : '' });
  if (delayMs > 0) {
    const read = file.arrayBuffer.bind(file);
    file.arrayBuffer = () => new Promise((resolve) => setTimeout(() => resolve(read()), delayMs));
  }
  return file;
}
