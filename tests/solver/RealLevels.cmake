# The solver on real levels, read and cut as the solve commands cut them, judged by the
# independent referee and by breadth-first searches for the true optima; the push-distance
# table by one lone-box search per cell, goal and side, as the reference of the fast table.
add_library(quovix_solver_oracle STATIC
  ${CMAKE_CURRENT_LIST_DIR}/BfsOracle.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PushSearchTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SmallLevel.cpp)
target_include_directories(quovix_solver_oracle PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(quovix_solver_oracle PUBLIC quovix_test_support)

add_executable(solver_referee_tests ${CMAKE_CURRENT_LIST_DIR}/RefereeTest.cpp)
target_link_libraries(solver_referee_tests PRIVATE quovix_solver_oracle GTest::gtest_main)
target_compile_definitions(solver_referee_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
gtest_discover_tests(solver_referee_tests)

# The exact modes against the referee and the breadth-first search; the fuzz target shares it.
add_library(quovix_exact_check STATIC ${CMAKE_CURRENT_LIST_DIR}/exact/ExactCheck.cpp)
target_include_directories(quovix_exact_check PUBLIC ${CMAKE_CURRENT_LIST_DIR}/exact)
target_link_libraries(quovix_exact_check PUBLIC quovix_solver_oracle)

add_executable(solver_real_level_tests ${CMAKE_CURRENT_LIST_DIR}/RealLevelsTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/exact/RandomLevelsTest.cpp)
target_link_libraries(solver_real_level_tests PRIVATE quovix_exact_check GTest::gtest_main)
target_compile_definitions(solver_real_level_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
gtest_discover_tests(solver_real_level_tests)

add_executable(solver_golden_tests ${CMAKE_CURRENT_LIST_DIR}/GoldenTest.cpp)
target_link_libraries(solver_golden_tests PRIVATE quovix_test_support GTest::gtest_main)
target_compile_definitions(solver_golden_tests PRIVATE
  QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}"
  QUOVIX_GOLDEN_FILE="${CMAKE_CURRENT_LIST_DIR}/golden/microban1.txt")
gtest_discover_tests(solver_golden_tests DISCOVERY_TIMEOUT 60)

add_executable(solver_push_distance_tests ${CMAKE_CURRENT_LIST_DIR}/PushDistancesTest.cpp)
target_link_libraries(solver_push_distance_tests PRIVATE quovix_solver_oracle GTest::gtest_main)
target_compile_definitions(solver_push_distance_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
# The reference's lone-box searches take minutes on XSokoban under the sanitizers, so those
# levels run in the plain build only.
gtest_discover_tests(solver_push_distance_tests TEST_FILTER "-PushDistancesXSokoban*:*/PushDistancesXSokoban.*")
gtest_discover_tests(solver_push_distance_tests TEST_FILTER "*/PushDistancesXSokoban.*"
  PROPERTIES LABELS no-sanitize)

# The strong search against the referee and the breadth-first search; the fuzz target shares it.
add_library(quovix_strong_check STATIC ${CMAKE_CURRENT_LIST_DIR}/strong/StrongCheck.cpp)
target_include_directories(quovix_strong_check PUBLIC ${CMAKE_CURRENT_LIST_DIR}/strong)
target_link_libraries(quovix_strong_check PUBLIC quovix_solver_oracle)

add_executable(solver_strong_tests ${CMAKE_CURRENT_LIST_DIR}/strong/SearchTest.cpp
  ${CMAKE_CURRENT_LIST_DIR}/strong/CutCellsTest.cpp ${CMAKE_CURRENT_LIST_DIR}/strong/StoreTest.cpp)
target_link_libraries(solver_strong_tests PRIVATE quovix_strong_check GTest::gtest_main)
target_compile_definitions(solver_strong_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}"
  QUOVIX_STRONG_LINES_FILE="${CMAKE_CURRENT_LIST_DIR}/golden/strong_short_turns.txt")
gtest_discover_tests(solver_strong_tests DISCOVERY_TIMEOUT 60)

# The optimizer against the referee and the breadth-first optimum; the fuzz target shares it.
add_library(quovix_optimizer_check STATIC ${CMAKE_CURRENT_LIST_DIR}/optimizer/OptimizerCheck.cpp)
target_include_directories(quovix_optimizer_check PUBLIC ${CMAKE_CURRENT_LIST_DIR}/optimizer)
target_link_libraries(quovix_optimizer_check PUBLIC quovix_solver_oracle)

add_executable(solver_optimizer_tests ${CMAKE_CURRENT_LIST_DIR}/optimizer/OptimizerTest.cpp)
target_link_libraries(solver_optimizer_tests PRIVATE quovix_optimizer_check quovix_strong_check GTest::gtest_main)
target_compile_definitions(solver_optimizer_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
gtest_discover_tests(solver_optimizer_tests)
