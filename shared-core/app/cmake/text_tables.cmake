# The interface's text tables (texts/en.json and texts/ru.json, shared with
# the page) compiled into vexmoor_app; regenerated whenever a table changes.
cmake_path(GET CMAKE_CURRENT_LIST_DIR PARENT_PATH _app_dir)
set(_generated ${CMAKE_CURRENT_BINARY_DIR}/generated/vexmoor_app_text_tables.cpp)
add_custom_command(
  OUTPUT ${_generated}
  COMMAND ${CMAKE_COMMAND}
          -Den_TABLE=${_app_dir}/texts/en.json
          -Dru_TABLE=${_app_dir}/texts/ru.json
          -DTEXT_TABLES_HEADER=${_app_dir}/src/text_tables.hpp
          -DOUTPUT=${_generated}
          -P ${CMAKE_CURRENT_LIST_DIR}/embed_texts.cmake
  DEPENDS ${_app_dir}/texts/en.json ${_app_dir}/texts/ru.json ${CMAKE_CURRENT_LIST_DIR}/embed_texts.cmake
  COMMENT "Embedding the interface text tables"
  VERBATIM)
target_sources(vexmoor_app PRIVATE ${_generated})
