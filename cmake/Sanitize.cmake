# KIV_SANITIZE: every target built with AddressSanitizer and UndefinedBehaviorSanitizer, for tools/sanitize.
# Keep it in a build folder of its own (build-asan): its objects cannot link with the usual ones.
option(KIV_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(KIV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)

  # Everything runs two to three times slower: the tests' own time-outs (CTest's and QtTest's per function)
  # are this many times longer. What a test waits for stays as it is.
  set(KIV_SANITIZE_TIME_FACTOR 3 CACHE STRING "How many times longer a test may run under the sanitizers")

  # Every report of every process a test starts (the client, the watchdog, helpers) goes to a file of its
  # own here, named after the sanitizer and the program, so that a report in a child whose standard error
  # the test throws away is seen too; tools/sanitize lists them. UndefinedBehaviorSanitizer's runtime does
  # not use its log_path itself: every program is linked with tools/sanitizer/UndefinedReportPath.cpp, which
  # hands it over (see there), and the test sanitizer_reports checks that both kinds arrive.
  set(KIV_SANITIZE_REPORTS ${CMAKE_BINARY_DIR}/sanitizer-reports)
  file(MAKE_DIRECTORY ${KIV_SANITIZE_REPORTS})
  set(suppressions ${PROJECT_SOURCE_DIR}/tools/sanitizer)
  set(KIV_ASAN_OPTIONS "log_path=${KIV_SANITIZE_REPORTS}/asan:log_exe_name=1:detect_leaks=1")
  # A report of undefined behaviour comes with its stack and ends the process, so that the test fails.
  set(KIV_UBSAN_OPTIONS "log_path=${KIV_SANITIZE_REPORTS}/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1:suppressions=${suppressions}/ubsan.supp")
  set(KIV_LSAN_OPTIONS "suppressions=${suppressions}/lsan.supp:print_suppressions=0")

  add_library(kiv_sanitizer_report_path OBJECT ${PROJECT_SOURCE_DIR}/tools/sanitizer/UndefinedReportPath.cpp)
  target_link_libraries(kiv_sanitizer_report_path PUBLIC ${CMAKE_DL_LIBS})
  # Once every folder has made its programs (at the end of the top folder's list).
  cmake_language(DEFER CALL kiv_sanitize_finish)
endif()

# kiv_sanitize_environment(<out-var> [WEB_ENGINE] [CRASHES]): the environment a test runs in under the
# sanitizers (empty in a usual build).
#
# WEB_ENGINE: the test runs the web engine (through the module or linked) and deletes engine pages. Qt's web
# engine frees an object of its own, in ~WebContentsAdapter, with a size other than the one it was made with
# (a new-delete-type-mismatch inside libQt6WebEngineCore, which is built without the sanitizers). GCC's
# AddressSanitizer cannot mute one report by where it comes from, so that one check is off for these tests,
# and for them alone; the README names them. test_webengine_parts keeps it on for the module's own code that
# needs no page. The engine's leaks are muted by its libraries in lsan.supp, whichever test runs it.
#
# CRASHES: the test's children crash on purpose under the client's crash handler. The address sanitizer
# leaves the fatal signals to the program's own handler and, once that is removed, to their default action;
# the deliberate writes through a null pointer are muted by their source in ubsan.supp.
function(kiv_sanitize_environment out)
  cmake_parse_arguments(ARG "WEB_ENGINE;CRASHES" "" "" ${ARGN})
  set(environment)
  if(KIV_SANITIZE)
    set(asan ${KIV_ASAN_OPTIONS})
    if(ARG_WEB_ENGINE)
      string(APPEND asan ":new_delete_type_mismatch=0")
    endif()
    if(ARG_CRASHES)
      string(APPEND asan ":handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0")
    endif()
    set(environment "ASAN_OPTIONS=${asan}" "UBSAN_OPTIONS=${KIV_UBSAN_OPTIONS}" "LSAN_OPTIONS=${KIV_LSAN_OPTIONS}")
  endif()
  set(${out} ${environment} PARENT_SCOPE)
endfunction()

# Every program made in <dir> and below it, into <out-var>.
function(kiv_sanitize_programs dir out)
  set(programs)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND programs ${target})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(subdir ${subdirs})
    kiv_sanitize_programs(${subdir} below)
    list(APPEND programs ${below})
  endforeach()
  set(${out} ${programs} PARENT_SCOPE)
endfunction()

# The check that reports reach the folder, and the report path of UndefinedBehaviorSanitizer in every
# program (tests, their children, the client and its helpers).
function(kiv_sanitize_finish)
  add_executable(sanitizer_probe ${PROJECT_SOURCE_DIR}/tools/sanitizer/sanitizer_probe.cpp)
  add_test(NAME sanitizer_reports
           COMMAND ${PROJECT_SOURCE_DIR}/tools/sanitizer/check-reports $<TARGET_FILE:sanitizer_probe>
                   ${KIV_SANITIZE_REPORTS})
  kiv_sanitize_environment(environment)
  set_tests_properties(sanitizer_reports PROPERTIES TIMEOUT 120 ENVIRONMENT "${environment}")

  kiv_sanitize_programs(${PROJECT_SOURCE_DIR} programs)
  foreach(program ${programs})
    set_property(TARGET ${program} APPEND PROPERTY LINK_LIBRARIES kiv_sanitizer_report_path)
  endforeach()
endfunction()
