# Referees for the solver on real levels: a level reader that compacts like the solve command,
# a replay that checks every step, and breadth-first searches for the true optima. The benchmark
# uses the reader and the replay too.
add_library(quovix_solver_referee STATIC
  ${CMAKE_CURRENT_LIST_DIR}/SokLevel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/StepReplay.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BfsOracle.cpp)
target_include_directories(quovix_solver_referee PUBLIC
  ${CMAKE_CURRENT_LIST_DIR} ${PROJECT_SOURCE_DIR}/solver)

add_executable(solver_referee_tests ${CMAKE_CURRENT_LIST_DIR}/RefereeTest.cpp)
target_link_libraries(solver_referee_tests PRIVATE quovix_solver_referee GTest::gtest_main)
target_compile_definitions(solver_referee_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
gtest_discover_tests(solver_referee_tests)

if(TARGET quovix_solver)
  add_executable(solver_real_level_tests ${CMAKE_CURRENT_LIST_DIR}/RealLevelsTest.cpp)
  target_link_libraries(solver_real_level_tests PRIVATE
    quovix_solver_referee quovix_solver GTest::gtest_main)
  target_compile_definitions(solver_real_level_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
  gtest_discover_tests(solver_real_level_tests)
endif()

if(TARGET quovix_solver)
  add_executable(solver_golden_tests ${CMAKE_CURRENT_LIST_DIR}/GoldenTest.cpp)
  target_link_libraries(solver_golden_tests PRIVATE
    quovix_solver_referee quovix_solver GTest::gtest_main)
  target_compile_definitions(solver_golden_tests PRIVATE
    QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}"
    QUOVIX_GOLDEN_FILE="${CMAKE_CURRENT_LIST_DIR}/golden/microban1.txt")
  gtest_discover_tests(solver_golden_tests DISCOVERY_TIMEOUT 60)
endif()

if(TARGET quovix_solver)
  # The strong search against the referee and the breadth-first search; the fuzz target shares it.
  add_library(quovix_strong_check STATIC ${CMAKE_CURRENT_LIST_DIR}/StrongCheck.cpp)
  target_include_directories(quovix_strong_check PUBLIC ${CMAKE_CURRENT_LIST_DIR})
  target_link_libraries(quovix_strong_check PUBLIC quovix_solver_referee quovix_solver)

  add_executable(solver_strong_tests ${CMAKE_CURRENT_LIST_DIR}/StrongSearchTest.cpp)
  target_link_libraries(solver_strong_tests PRIVATE quovix_strong_check GTest::gtest_main)
  target_compile_definitions(solver_strong_tests PRIVATE QUOVIX_MAPS_DIR="${QUOVIX_MAPS_DIR}")
  gtest_discover_tests(solver_strong_tests DISCOVERY_TIMEOUT 60)
endif()
