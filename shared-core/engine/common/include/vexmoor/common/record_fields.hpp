#pragma once

#include <concepts>
#include <string_view>
#include <type_traits>

// Each record lists its fields once, in the order they are written:
//
//   template <class V, FieldsOf<Detection> R>
//   void fields(V& v, R& r) {
//     v.field("type", r.type);
//     v.omitEmpty("notes", r.notes);
//   }
//
// R is the record or the const record, so the one list serves the writers,
// which read the members, and the readers, which fill them. The JSON writer
// and reader and the generator of the page's record types walk it:
//   v.field(key, m)      written always and required when read; an optional
//                        member is left out when absent, and null or a
//                        missing key reads back as absent.
//   v.omitEmpty(key, m)  a list left out when empty; missing reads as empty.
//   v.orDefault(key, m)  written always; missing or null reads as the default.
//   v.nullable(key, m)   an optional member written as null when absent.
//   v.inlined(m)         a record member whose own fields join this object.
//   v.constant(key, "x") a fixed text that names which of several shapes
//                        this is ({"kind": "write", "content": "text"});
//                        read back, it must be that text.
namespace vexmoor {

template <class R, class Record>
concept FieldsOf = std::same_as<std::remove_const_t<R>, Record>;

namespace record_fields {

// A visitor that only names the six kinds of field, to ask whether a type
// declares a field list.
struct Probe {
  template <class T>
  void field(std::string_view, T&);
  template <class T>
  void omitEmpty(std::string_view, T&);
  template <class T>
  void orDefault(std::string_view, T&);
  template <class T>
  void nullable(std::string_view, T&);
  template <class T>
  void inlined(T&);
  void constant(std::string_view, std::string_view);
};

}  // namespace record_fields

template <class T>
concept HasFields = requires(record_fields::Probe& probe, T& record) { fields(probe, record); };

}  // namespace vexmoor
