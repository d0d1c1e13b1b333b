#pragma once

#include <map>
#include <string>
#include <vector>

// Names of the MIDI files made from Kxx sequencer files.
namespace vexmoor {

// "{baseName}.mid": the last path component ("/" or "\"), without a final
// dot, K or k and two digits.
std::string cleanMidiNameFor(const std::string& name);

// The MIDI file name of every Kxx path of one source. Files sharing a base
// name are told apart by their extension ("SONG K01.mid"); names still shared
// after that (the same name in different folders) get their folder in
// brackets, and a number as the last resort, so no two paths ever share a
// name. The result depends on the set of paths only, not on their order.
std::map<std::string, std::string> assignCleanMidiNames(const std::vector<std::string>& paths);

}  // namespace vexmoor
