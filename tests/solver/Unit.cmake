# Unit tests of the engine over small hand-drawn boards.
add_executable(solver_unit_tests
  ${CMAKE_CURRENT_LIST_DIR}/exact/GridTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/PathSearchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/ZonesTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/BoundTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/AssignmentTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/FreezeTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/NodeStoreTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/ReconstructTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/SearchTest.cpp
)
target_link_libraries(solver_unit_tests PRIVATE quovix_test_support GTest::gtest_main)
target_compile_definitions(solver_unit_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
gtest_discover_tests(solver_unit_tests)
