import { Download, FileArchive, FileBraces, Music, type LucideIcon } from 'lucide-react';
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

/** The writing buttons: only the main window writes, so here they stay disabled with a tooltip saying why. */
const WRITING_BUTTONS: readonly { label: string; Icon: LucideIcon; tooltip: keyof DisabledTooltips }[] = [
  { label: 'Save Package', Icon: FileArchive, tooltip: 'savePackage' },
  { label: 'Export SysEx', Icon: FileBraces, tooltip: 'exportSysex' },
  { label: 'Export MIDI', Icon: Music, tooltip: 'exportMidi' },
];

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
        {WRITING_BUTTONS.map(({ label, Icon, tooltip }) => (
          <button key={label} type="button" disabled title={tooltips[tooltip]}>
            <Icon size={ICON_SIZE} aria-hidden />
            {label}
          </button>
        ))}
        <button type="button" className="dock-back" onClick={onDockBack}>
          Dock Back
        </button>
      </div>
    </header>
  );
}
