import type { InfoRow } from '../rules/selectionRows';

/** Label and value pairs; `wrap` lets long values wrap instead of ending in an ellipsis. */
export function InfoRows({ rows, wrap = false }: { readonly rows: readonly InfoRow[]; readonly wrap?: boolean }) {
  return (
    <dl className={wrap ? 'info-rows wrap' : 'info-rows'}>
      {rows.map((row) => (
        <div className="info-row" key={row.label}>
          <dt>{row.label}</dt>
          <dd title={row.title ?? row.value} data-testid={row.testId}>
            {row.value}
          </dd>
        </div>
      ))}
    </dl>
  );
}
