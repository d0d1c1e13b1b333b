import type { LucideIcon } from 'lucide-react';

export function EmptyState({ icon: Icon, text }: { readonly icon: LucideIcon; readonly text: string }) {
  return (
    <div className="empty-state">
      <Icon size={22} aria-hidden />
      <span>{text}</span>
    </div>
  );
}
