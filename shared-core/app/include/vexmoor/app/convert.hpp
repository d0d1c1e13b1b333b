#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "vexmoor/app/byte_span.hpp"
#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/intake/song_facts.hpp"

// Converting one file on its own: what a package would hold for it, at
// exactly the paths the package would use.
namespace vexmoor::app {

// What a file is converted as.
enum class ConversionRoute { voiceBank, song, kxx, kseq, none };

struct ConvertedFile {
  std::string path;  // relative, "/"-separated, as in a package
  std::vector<std::uint8_t> bytes;
};

// What became of a song: its outcome, the decoder, what it holds and, when
// no MIDI file was made, why.
struct SongConversion {
  std::string status;
  std::string decoder;
  SongFacts song;
  std::optional<std::string> reason;
};

template <class V, FieldsOf<SongConversion> R>
void fields(V& v, R& r) {
  v.field("status", r.status);
  v.field("decoder", r.decoder);
  v.field("song", r.song);
  v.field("reason", r.reason);
}

// The account of each route; `written` holds the paths in write order.
struct VoiceBankConversion {
  std::string status;
  std::string message;
  std::optional<SongConversion> song;  // an All Data file's song
  std::vector<std::string> written;
};

struct SongFileConversion {
  SongConversion song;
  std::vector<std::string> written;
};

// A Kxx file or a KSEQ candidate.
struct SequenceConversion {
  std::string status;
  std::optional<std::string> reason;
  std::vector<std::string> written;
};

template <class V, FieldsOf<VoiceBankConversion> R>
void fields(V& v, R& r) {
  v.field("status", r.status);
  v.field("message", r.message);
  v.field("song", r.song);
  v.field("written", r.written);
}

template <class V, FieldsOf<SongFileConversion> R>
void fields(V& v, R& r) {
  v.inlined(r.song);
  v.field("written", r.written);
}

template <class V, FieldsOf<SequenceConversion> R>
void fields(V& v, R& r) {
  v.field("status", r.status);
  v.field("reason", r.reason);
  v.field("written", r.written);
}

using ConversionReport = std::variant<SequenceConversion, VoiceBankConversion, SongFileConversion>;

struct Conversion {
  ConversionRoute route = ConversionRoute::none;
  bool produced = false;  // the bank or MIDI file was made (for an All Data file with a song, both)
  ConversionReport report;           // the route's account; nothing to tell for route none
  std::vector<ConvertedFile> files;  // in write order
};

// A voice bank (.Tnn/.Jnn beginning "SY1 ALL" or "SY1 SYNALL"), a Kxx file
// (.Knn) or a KSEQ candidate; any other file gives route none. A song file
// whose song block validates is converted by its song: a one-song or
// sequencer-all file takes route song, an All Data file adds its song's MIDI
// file to the voice bank's files.
Conversion convertFile(std::string_view name, ByteSpan content);

}  // namespace vexmoor::app
