import { Download, FileArchive, FileBraces, Music } from 'lucide-react';
import { StatusChip } from '../panel/parts/StatusChip';
import { DETACHED_WINDOW_TITLE } from './detachedWindow';
import type { DisabledTooltips, StatusChip as Chip } from './toolbar';

interface DetachedToolbarProps {
  readonly subtitle: string;
  readonly chips: readonly Chip[];
  readonly tooltips: DisabledTooltips;
  readonly onSaveReport: () => void;
  readonly onDockBack: () => void;
}

const ICON_SIZE = 15;

export function DetachedToolbar({ subtitle, chips, tooltips, onSaveReport, onDockBack }: DetachedToolbarProps) {
  return (
    <header className="detached-toolbar" aria-label="Toolbar">
      <div className="detached-heading">
        <h1>{DETACHED_WINDOW_TITLE}</h1>
        <p data-testid="detached-subtitle">{subtitle}</p>
      </div>
      <div className="detached-chips" aria-label="Source status" role="group">
        {chips.map((chip) => (
          <StatusChip key={chip.label} text={chip.label} active={chip.active} />
        ))}
      </div>
      <div className="detached-actions">
        <button type="button" onClick={onSaveReport}>
          <Download size={ICON_SIZE} aria-hidden />
          Save Report
        </button>
        <button type="button" disabled title={tooltips.savePackage}>
          <FileArchive size={ICON_SIZE} aria-hidden />
          Save Package
        </button>
        <button type="button" disabled title={tooltips.exportSysex}>
          <FileBraces size={ICON_SIZE} aria-hidden />
          Export SysEx
        </button>
        <button type="button" disabled title={tooltips.exportMidi}>
          <Music size={ICON_SIZE} aria-hidden />
          Export MIDI
        </button>
        <button type="button" className="dock-back" onClick={onDockBack}>
          Dock Back
        </button>
      </div>
    </header>
  );
}
