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
  # own here, named after the program, so that a report in a child that the test does not look at is seen
  # too; tools/sanitize lists them.
  set(KIV_SANITIZE_REPORTS ${CMAKE_BINARY_DIR}/sanitizer-reports)
  file(MAKE_DIRECTORY ${KIV_SANITIZE_REPORTS})
  set(suppressions ${PROJECT_SOURCE_DIR}/tools/sanitizer)
  set(KIV_ASAN_OPTIONS "log_path=${KIV_SANITIZE_REPORTS}/asan:log_exe_name=1:detect_leaks=1")
  # A report of undefined behaviour comes with its stack and ends the process, so that the test fails.
  set(KIV_SANITIZE_ENVIRONMENT
      "ASAN_OPTIONS=${KIV_ASAN_OPTIONS}"
      "UBSAN_OPTIONS=log_path=${KIV_SANITIZE_REPORTS}/ubsan:log_exe_name=1:print_stacktrace=1:halt_on_error=1:suppressions=${suppressions}/ubsan.supp"
      "LSAN_OPTIONS=suppressions=${suppressions}/lsan.supp:print_suppressions=0")
endif()

# kiv_sanitize_environment(<out-var> [WEB_ENGINE]): the environment a test runs in under the sanitizers
# (empty in a usual build).
#
# WEB_ENGINE: the test shows web pages. Qt's web engine frees an object of its own, in ~WebContentsAdapter,
# with a size other than the one it was made with (a new-delete-type-mismatch inside libQt6WebEngineCore,
# which is built without the sanitizers). GCC's AddressSanitizer cannot mute one report by where it comes
# from, so that one check is off for the tests that run the engine, and for them alone.
function(kiv_sanitize_environment out)
  cmake_parse_arguments(ARG "WEB_ENGINE" "" "" ${ARGN})
  set(environment)
  if(KIV_SANITIZE)
    set(environment ${KIV_SANITIZE_ENVIRONMENT})
    if(ARG_WEB_ENGINE)
      list(TRANSFORM environment REPLACE "^ASAN_OPTIONS=.*" "ASAN_OPTIONS=${KIV_ASAN_OPTIONS}:new_delete_type_mismatch=0")
    endif()
  endif()
  set(${out} ${environment} PARENT_SCOPE)
endfunction()
