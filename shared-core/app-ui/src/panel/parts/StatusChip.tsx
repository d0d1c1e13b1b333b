import { ShieldCheck } from 'lucide-react';

export function StatusChip({ text, active }: { readonly text: string; readonly active: boolean }) {
  return (
    <span className={active ? 'status-chip active' : 'status-chip'}>
      <ShieldCheck size={13} aria-hidden />
      {text}
    </span>
  );
}
