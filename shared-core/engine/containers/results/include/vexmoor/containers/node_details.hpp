#pragma once

#include <string>

#include "vexmoor/common/record_fields.hpp"
#include "vexmoor/containers/result_tree.hpp"

namespace vexmoor {

// What the selection panel says about the selected node.
struct NodeDetails {
  std::string title;
  std::string type;
  std::string status;
  std::string midiExport;
  std::string sysex;
  std::string availableNow;
  std::string note;
};

// The tooltips of one row's cells.
struct RowSummary {
  std::string name;
  std::string kind;
  std::string offset;
  std::string size;
  std::string status;
  std::string exportText;  // "export" in records
};

// The short texts of one row's cells in the browser table; the size cell
// is the window's to format.
struct RowCells {
  std::string kind;
  std::string offset;
  std::string status;
  std::string exportText;  // "export" in records
};

template <class V, FieldsOf<NodeDetails> R>
void fields(V& v, R& r) {
  v.field("title", r.title);
  v.field("type", r.type);
  v.field("status", r.status);
  v.field("midiExport", r.midiExport);
  v.field("sysex", r.sysex);
  v.field("availableNow", r.availableNow);
  v.field("note", r.note);
}

template <class V, FieldsOf<RowSummary> R>
void fields(V& v, R& r) {
  v.field("name", r.name);
  v.field("kind", r.kind);
  v.field("offset", r.offset);
  v.field("size", r.size);
  v.field("status", r.status);
  v.field("export", r.exportText);
}

template <class V, FieldsOf<RowCells> R>
void fields(V& v, R& r) {
  v.field("kind", r.kind);
  v.field("offset", r.offset);
  v.field("status", r.status);
  v.field("export", r.exportText);
}

NodeDetails nodeDetails(const ResultNode& node);
RowSummary rowSummary(const ResultNode& node);
RowCells rowCells(const ResultNode& node);

// "MIDI ready", "SysEx ready", "Raw", "MIDI pending", "Rescue package"; the
// empty text for "none".
std::string exportStateLabel(ExportState exportState);

}  // namespace vexmoor
