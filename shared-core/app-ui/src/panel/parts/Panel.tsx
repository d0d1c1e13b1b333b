import type { ReactNode } from 'react';

interface PanelProps {
  readonly title: string;
  readonly className: string;
  readonly actions?: ReactNode;
  readonly children: ReactNode;
}

/** A dark panel with its title strip; `className` names its role and place. */
export function Panel({ title, className, actions, children }: PanelProps) {
  return (
    <section className={`panel ${className}`} aria-label={title}>
      <header className="panel-title">
        <span>{title}</span>
        {actions && <span className="panel-actions">{actions}</span>}
      </header>
      {children}
    </section>
  );
}
