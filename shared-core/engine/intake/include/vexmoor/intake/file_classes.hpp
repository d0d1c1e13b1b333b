#pragma once

#include <string_view>

#include "vexmoor/intake/scanned_file.hpp"

// The classes of SY disk files that decide what the window counts, what
// the exports convert and how outputs are named: each class is decided here
// and nowhere else.
namespace vexmoor {

// A Kxx name: it ends with a dot, K or k and two decimal digits.
bool isKxxName(std::string_view name);

// A Standard MIDI name: it ends with ".mid" or ".midi" in any case.
bool isMidiName(std::string_view name);

// What the MIDI export converts as a Kxx file: a Kxx name, or an extension
// K and two digits in any case.
bool isKxxFile(const ScannedFile& file);

// What the disk summary counts as a Kxx sequencer file: detected as
// "sequence" with an extension K and two digits.
bool isKxxSequenceFile(const ScannedFile& file);

// What the window counts and notes as a Kxx file: a KSEQ candidate whatever
// its name, or an extension K and two digits.
bool isKxxOrKseqFile(const ScannedFile& file);

// An All Data container named T and two digits.
bool isT01Container(const ScannedFile& file);

// The first half of the voice-bank test: the extension, or the name's end,
// is T or J with two digits.
bool hasVoiceBankSuffix(const ScannedFile& file);

// True when the voice SysEx export can convert the file: a T or J suffix
// with two digits and a signature beginning "SY1 ALL" or "SY1 SYNALL".
bool isVoiceBankFile(const ScannedFile& file);

// What an instrument can load from its floppy drive: an SY disk file (an
// extension T, J, K, M, X, L, A, W, C or B with two digits), a Standard
// MIDI file or a SysEx file.
bool isInstrumentFile(const ScannedFile& file);

}  // namespace vexmoor
