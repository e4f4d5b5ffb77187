# kiv_library(<target> LINKS <libs...>)
# Builds every .cpp/.h of the calling folder (sub-folders included) into one static library,
# so that new classes need no edit of the build files.
function(kiv_library target)
  cmake_parse_arguments(ARG "" "" "LINKS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  # The patterns match the path below the library's folder ("/program/"), never the folders above it: a
  # checkout under a folder of that name keeps its sources.
  set(kept)
  foreach(src ${srcs})
    file(RELATIVE_PATH rel ${CMAKE_CURRENT_SOURCE_DIR} ${src})
    set(rel "/${rel}")
    set(excluded FALSE)
    foreach(ex ${ARG_EXCLUDE})
      if(rel MATCHES "${ex}")
        set(excluded TRUE)
      endif()
    endforeach()
    if(NOT excluded)
      list(APPEND kept ${src})
    endif()
  endforeach()
  set(srcs ${kept})
  add_library(${target} STATIC ${srcs})
  target_include_directories(${target} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_LINKS})
endfunction()

# kiv_uses_client_modules(<target>): the program may load the client's modules that lie beside it (the web
# engine, IF_WebPages; the notice sound's player, IF_NoticeSoundPlayer); they are built with it.
function(kiv_uses_client_modules target)
  foreach(module kiv_webengine kiv_sound)
    if(TARGET ${module})
      add_dependencies(${target} ${module})
    endif()
  endforeach()
endfunction()

# The former name, for the programs that still call it.
function(kiv_uses_web_module target)
  kiv_uses_client_modules(${target})
endfunction()

# How many of its functions' time-outs a test program may take as a whole (see kiv_test).
set(KIV_TEST_PROGRAM_TIMES 6)

# kiv_test(<name> SOURCES <files...> LINKS <libs...> [WEB_PAGES] [WEB_ENGINE] [CRASHES])
# One QtTest executable under CTest, run offscreen with its own HOME; web views start without Chromium's
# sandbox, which refuses to run as root (as CI does). Every test finds the client's modules in the build's
# bin; WEB_PAGES links the engine into the test itself, for tests that drive the pages they show. WEB_ENGINE
# (implied by WEB_PAGES) marks a test that runs the engine, through the module or linked, and CRASHES one
# whose children crash on purpose, for the sanitizer build (cmake/Sanitize.cmake).
function(kiv_test name)
  cmake_parse_arguments(ARG "WEB_PAGES;WEB_ENGINE;CRASHES" "TIMEOUT" "SOURCES;LINKS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LINKS})
  # Waits for a state without a time of their own are generous (see the header).
  target_compile_options(${name} PRIVATE -include ${PROJECT_SOURCE_DIR}/tests/common/GenerousWaits.h)
  kiv_uses_client_modules(${name})
  if(ARG_WEB_PAGES)
    target_link_libraries(${name} PRIVATE Qt6::WebEngineWidgets Qt6::WebChannel)
  endif()
  add_test(NAME ${name} COMMAND ${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  if(KIV_SANITIZE)
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * ${KIV_SANITIZE_TIME_FACTOR}")
  endif()
  set(marks)
  if(ARG_WEB_PAGES OR ARG_WEB_ENGINE)
    list(APPEND marks WEB_ENGINE)
  endif()
  if(ARG_CRASHES)
    list(APPEND marks CRASHES)
  endif()
  kiv_sanitize_environment(sanitize ${marks})
  # The time-out is each test function's: QtTest ends the program when one function takes longer, so a wait
  # that never ends fails there. The program as a whole runs many functions, which on a busy machine together
  # take several times what one may, so CTest's own bound is a multiple of it. A service call that waits on
  # the GUI thread ends the test with a fatal message (DataDriver).
  set(environment QT_QPA_PLATFORM=offscreen KIV_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/bin QTWEBENGINE_DISABLE_SANDBOX=1
      QTEST_FUNCTION_TIMEOUT=${ARG_TIMEOUT}000 KIV_GUI_THREAD_CALLS=fatal ${sanitize})
  math(EXPR program_timeout "${ARG_TIMEOUT} * ${KIV_TEST_PROGRAM_TIMES}")
  set_tests_properties(${name} PROPERTIES TIMEOUT ${program_timeout} ENVIRONMENT "${environment}")
  set_property(TARGET ${name} PROPERTY KIV_TEST_SANITIZE_MARKS ${marks})
endfunction()

# kiv_test_on_xvfb(<name>): the test <name> once more on an X display of its own, where Xvfb is installed.
function(kiv_test_on_xvfb name)
  find_program(KIV_XVFB Xvfb)
  if(KIV_XVFB)
    add_test(NAME ${name}_xvfb
             COMMAND ${PROJECT_SOURCE_DIR}/tools/lib/on-xvfb $<TARGET_FILE:${name}>)
    set(timeout 300)
    set(sanitize)
    if(KIV_SANITIZE)
      math(EXPR timeout "${timeout} * ${KIV_SANITIZE_TIME_FACTOR}")
      get_property(marks TARGET ${name} PROPERTY KIV_TEST_SANITIZE_MARKS)
      kiv_sanitize_environment(sanitize ${marks})
    endif()
    set(environment QT_QPA_PLATFORM=xcb KIV_TEST_BIN_DIR=${CMAKE_BINARY_DIR}/bin QTWEBENGINE_DISABLE_SANDBOX=1
        QTEST_FUNCTION_TIMEOUT=${timeout}000 KIV_GUI_THREAD_CALLS=fatal ${sanitize})
    math(EXPR program_timeout "${timeout} * ${KIV_TEST_PROGRAM_TIMES}")
    set_tests_properties(${name}_xvfb PROPERTIES TIMEOUT ${program_timeout} ENVIRONMENT "${environment}")
  endif()
endfunction()

# kiv_program(<target> SOURCES <files...> LINKS <libs...>)
function(kiv_program target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LINKS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LINKS})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
endfunction()
