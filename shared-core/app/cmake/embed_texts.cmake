# Run as a script (cmake -DOUTPUT=... -DEN=... -DRU=... -P embed_texts.cmake):
# writes a C++ source holding the text tables' JSON as raw string literals,
# so the engine answers texts without reading files at run time.
set(_delimiter "vexmoor_texts")
set(_body "")
foreach(_language en ru)
  file(READ "${${_language}_TABLE}" _table)
  string(FIND "${_table}" ")${_delimiter}\"" _clash)
  if(NOT _clash EQUAL -1)
    message(FATAL_ERROR "${${_language}_TABLE} holds the raw string delimiter ${_delimiter}")
  endif()
  string(APPEND _body "    case Language::${_language}:\n      return R\"${_delimiter}(${_table})${_delimiter}\";\n")
endforeach()
file(WRITE "${OUTPUT}" "// Generated from shared-core/app/texts by embed_texts.cmake; do not edit.
#include \"${TEXT_TABLES_HEADER}\"

namespace vexmoor::app {

std::string_view embeddedTextTable(Language language) {
  switch (language) {
${_body}  }
  return {};
}

}  // namespace vexmoor::app
")
