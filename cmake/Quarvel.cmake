# Helpers that keep every subsystem's build description to a line or two.
#
# quarvel_subsystem(<name> DEPS <targets...> [WINDOW_DEPS <targets...>])
#   Builds src/<name>/*.cpp into quarvel_<name> and, when src/<name>/windows/ holds sources,
#   src/<name>/windows/*.cpp into quarvel_<name>_windows. Computation libraries link QtGui only;
#   window libraries add QtWidgets.
function(quarvel_subsystem name)
  cmake_parse_arguments(ARG "" "" "DEPS;WINDOW_DEPS" ${ARGN})
  file(GLOB core_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  list(FILTER core_sources EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB core_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(core_sources)
    add_library(quarvel_${name} STATIC ${core_sources} ${core_headers})
    target_include_directories(quarvel_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src ${PROJECT_BINARY_DIR}/src)
    target_link_libraries(quarvel_${name} PUBLIC ${ARG_DEPS} Qt6::Core Qt6::Gui)
  else()
    # A subsystem without computation of its own yet still carries its dependencies.
    add_library(quarvel_${name} INTERFACE)
    target_include_directories(quarvel_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(quarvel_${name} INTERFACE ${ARG_DEPS} Qt6::Core Qt6::Gui)
  endif()
  set_property(GLOBAL APPEND PROPERTY QUARVEL_LIBRARIES quarvel_${name})
  file(GLOB win_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
  file(GLOB win_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h)
  if(win_sources)
    add_library(quarvel_${name}_windows STATIC ${win_sources} ${win_headers})
    target_link_libraries(quarvel_${name}_windows PUBLIC quarvel_${name} ${ARG_WINDOW_DEPS}
                          Qt6::Widgets Qt6::PrintSupport)
    set_property(GLOBAL APPEND PROPERTY QUARVEL_LIBRARIES quarvel_${name}_windows)
  else()
    add_library(quarvel_${name}_windows INTERFACE)
    target_link_libraries(quarvel_${name}_windows INTERFACE quarvel_${name} ${ARG_WINDOW_DEPS}
                          Qt6::Widgets Qt6::PrintSupport)
  endif()
endfunction()

# quarvel_test(<subsystem> LIBS <targets...>)
#   One test program per subsystem from tests/<subsystem>/*.cpp with the shared test main.
#   Every test runs in its own process, offscreen, with a fresh program folder.
function(quarvel_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(test_${name} ${sources})
  target_link_libraries(test_${name} PRIVATE quarvel_test_support ${ARG_LIBS})
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUARVEL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QUARVEL_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
               TIMEOUT 300)
endfunction()
