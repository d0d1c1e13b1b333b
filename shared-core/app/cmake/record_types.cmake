# The page's record types, written from the engine's field lists into the
# page's sources: `make record-types` rewrites them, and a test fails when
# the committed file is stale.
set(VEXMOOR_RECORD_TYPES ${CMAKE_CURRENT_SOURCE_DIR}/shared-core/app-ui/src/engine/records.generated.ts)
add_executable(vexmoor-record-types ${CMAKE_CURRENT_SOURCE_DIR}/shared-core/app/typegen/record_types.cpp)
target_link_libraries(vexmoor-record-types PRIVATE vexmoor_app)
add_custom_target(record-types
  COMMAND vexmoor-record-types ${VEXMOOR_RECORD_TYPES}
  COMMENT "Writing ${VEXMOOR_RECORD_TYPES}")
