# Helpers that keep every subsystem's build description to a line or two.
#
# quarvel_subsystem(<name> DEPS <targets...> [WINDOW_DEPS <targets...>])
#   Builds src/<name>/*.cpp into quarvel_<name> and, when src/<name>/windows/ holds sources,
#   src/<name>/windows/*.cpp into quarvel_<name>_windows. Computation libraries link QtGui only
#   (quarvel_check_no_widgets keeps it so); window libraries add QtWidgets and the platform's
#   widgets part.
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
  set_property(GLOBAL APPEND PROPERTY QUARVEL_COMPUTATION_LIBRARIES quarvel_${name})
  file(GLOB win_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.cpp)
  file(GLOB win_headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/windows/*.h)
  if(win_sources)
    add_library(quarvel_${name}_windows STATIC ${win_sources} ${win_headers})
    target_link_libraries(quarvel_${name}_windows PUBLIC quarvel_${name} ${ARG_WINDOW_DEPS}
                          quarvel_platform_widgets Qt6::Widgets Qt6::PrintSupport)
    set_property(GLOBAL APPEND PROPERTY QUARVEL_LIBRARIES quarvel_${name}_windows)
  else()
    add_library(quarvel_${name}_windows INTERFACE)
    target_link_libraries(quarvel_${name}_windows INTERFACE quarvel_${name} ${ARG_WINDOW_DEPS}
                          quarvel_platform_widgets Qt6::Widgets Qt6::PrintSupport)
  endif()
endfunction()

# quarvel_check_no_widgets()
#   Stops the configuration when a computation library (the platform core or a quarvel_<name>)
#   reaches Qt Widgets through its link dependencies, directly or through another library.
#   Called once all libraries exist.
function(quarvel_check_no_widgets)
  get_property(libraries GLOBAL PROPERTY QUARVEL_COMPUTATION_LIBRARIES)
  foreach(library ${libraries})
    set(pending ${library})
    set(seen "")
    while(pending)
      list(POP_FRONT pending current)
      if(current IN_LIST seen)
        continue()
      endif()
      list(APPEND seen ${current})
      if(current STREQUAL "Qt6::Widgets" OR current STREQUAL "Qt::Widgets")
        message(FATAL_ERROR "${library} is a computation library but reaches Qt Widgets through "
                            "its link dependencies; only windows libraries, app and tests may")
      endif()
      if(NOT TARGET ${current})
        continue()
      endif()
      get_target_property(aliased ${current} ALIASED_TARGET)
      if(aliased)
        list(APPEND pending ${aliased})
      endif()
      get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
      get_target_property(type ${current} TYPE)
      if(NOT type STREQUAL "INTERFACE_LIBRARY")
        get_target_property(own ${current} LINK_LIBRARIES)
        if(own)
          list(APPEND links ${own})
        endif()
      endif()
      foreach(link ${links})
        # $<LINK_ONLY:x> is how a static library carries its private dependencies.
        string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" link "${link}")
        if(link AND NOT link MATCHES "^\\$<" AND NOT link MATCHES "-NOTFOUND$")
          list(APPEND pending ${link})
        endif()
      endforeach()
    endwhile()
  endforeach()
endfunction()

# quarvel_test(<subsystem> LIBS <targets...>)
#   The test programs of a subsystem, with the shared test main: tests/<subsystem>/*.cpp become
#   test_<subsystem>; each of the folders windows/, oracle/ and slow/ beside them becomes a program
#   of its own whose tests carry that CTest label (the others carry the subsystem's name). Files
#   named *_support.cpp are helpers shared by the subsystem's programs. CTest names start with the subsystem ("astro.Houses.X").
#   Every test runs in its own process, offscreen, with a fresh program folder; every program also
#   passes when run whole as one process.
function(quarvel_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB helpers CONFIGURE_DEPENDS ${dir}/*_support.cpp)
  set(support test_${name}_support)
  if(helpers)
    add_library(${support} STATIC ${helpers})
    target_link_libraries(${support} PUBLIC quarvel_test_support ${ARG_LIBS})
  else()
    add_library(${support} INTERFACE)
    target_link_libraries(${support} INTERFACE quarvel_test_support ${ARG_LIBS})
  endif()
  target_include_directories(${support} INTERFACE ${dir})
  foreach(kind core windows oracle slow)
    if(kind STREQUAL "core")
      file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp)
      set(target test_${name})
      set(labels ${name})
    else()
      file(GLOB sources CONFIGURE_DEPENDS ${dir}/${kind}/*.cpp)
      set(target test_${name}_${kind})
      set(labels ${kind})
    endif()
    list(FILTER sources EXCLUDE REGEX "_support\\.cpp$")
    if(NOT sources)
      continue()
    endif()
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE ${support})
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      TEST_PREFIX "${name}."
      WORKING_DIRECTORY ${dir}
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QUARVEL_TEST_DATA=${PROJECT_SOURCE_DIR}/tests/data;QUARVEL_RESOURCES=${PROJECT_SOURCE_DIR}/resources"
                 LABELS "${labels}"
                 TIMEOUT 300)
    set_property(GLOBAL APPEND PROPERTY QUARVEL_TEST_PROGRAMS ${target})
  endforeach()
endfunction()
