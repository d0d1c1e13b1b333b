import type { ResultNode, ScannedFile } from '../../engine/records';

type TreeNode = Pick<ResultNode, 'parentId' | 'sourceFile' | 'file'>;

/**
 * The file a node belongs to: its own for a top-level node, its top-level container's for a child.
 * Without a selected node, the first scanned file.
 */
export function selectedFile(
  node: TreeNode | null,
  nodeById: (id: string) => TreeNode | null,
  files: readonly ScannedFile[],
): ScannedFile | undefined {
  if (!node) return files[0];
  let top: TreeNode = node;
  const seen = new Set<string>();
  while (top.parentId !== undefined && !seen.has(top.parentId)) {
    seen.add(top.parentId);
    const parent = nodeById(top.parentId);
    if (!parent) break;
    top = parent;
  }
  return top.file ?? files.find((file) => file.path === top.sourceFile);
}
