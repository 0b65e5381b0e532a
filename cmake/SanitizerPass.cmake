# The sanitizer pass: the core library and the tests that need no more than it, built with
# AddressSanitizer and UndefinedBehaviorSanitizer in a build folder of their own (./test makes it
# as build-asan, after the main build, and runs it after the two locale passes). Included instead of
# everything past quorvale_core when QUORVALE_SANITIZE is on.
#
# A test joins the pass by what it includes: only headers of src/store/ and src/<subsystem>/core/,
# test helpers that themselves include no more, and headers of Qt Core, Qt Test and the standard
# library. A test that includes a widget, a screen or the shell stays in the main passes only.
# The tests read what the main build (QUORVALE_MAIN_BUILD) made: the staged program folder
# (settings, language file, sample company, quorvale-data), the sample and the data tools.

set(QUORVALE_MAIN_BUILD "${CMAKE_SOURCE_DIR}/build" CACHE PATH "The main build folder whose program folder the tests read")

get_target_property(_qt_core_dirs Qt6::Core INTERFACE_INCLUDE_DIRECTORIES)
get_target_property(_qt_test_dirs Qt6::Test INTERFACE_INCLUDE_DIRECTORIES)
set(QUORVALE_CORE_HEADER_DIRS ${_qt_core_dirs} ${_qt_test_dirs})

# Sets out to TRUE when the file (and what it includes of tests/) reaches no more than the core.
function(quorvale_reaches_core_only file out)
  set(${out} TRUE PARENT_SCOPE)
  file(STRINGS ${file} lines REGEX "^#include [<\"]")
  foreach(line ${lines})
    if(line MATCHES "^#include \"([^\"]+)\"")
      set(inc ${CMAKE_MATCH_1})
      if(inc MATCHES "^store/" OR inc MATCHES "^[a-z0-9]+/core/" OR inc MATCHES "\\.moc$")
        continue()
      elseif(EXISTS ${CMAKE_SOURCE_DIR}/tests/${inc})
        quorvale_reaches_core_only(${CMAKE_SOURCE_DIR}/tests/${inc} ok)
        if(NOT ok)
          set(${out} FALSE PARENT_SCOPE)
          return()
        endif()
      else()
        set(${out} FALSE PARENT_SCOPE)
        return()
      endif()
    elseif(line MATCHES "^#include <(Q[A-Za-z]+)>")
      set(found FALSE)
      foreach(dir ${QUORVALE_CORE_HEADER_DIRS})
        if(EXISTS ${dir}/${CMAKE_MATCH_1})
          set(found TRUE)
        endif()
      endforeach()
      if(NOT found)
        set(${out} FALSE PARENT_SCOPE)
        return()
      endif()
    endif()
  endforeach()
endfunction()

add_library(quorvale_core_testsupport STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestSupport.cpp)
target_include_directories(quorvale_core_testsupport PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(quorvale_core_testsupport PUBLIC quorvale_core Qt6::Test)
# Qt Core's and Qt Test's headers parsed once, for every test of the pass.
if(QUORVALE_PCH)
  target_precompile_headers(quorvale_core_testsupport PRIVATE ${QUORVALE_PCH_CORE_HEADERS} <QTest>)
endif()

enable_testing()
set(QUORVALE_MAIN_PROGRAM_DIR ${QUORVALE_MAIN_BUILD}/Quorvale)
file(GLOB_RECURSE QUORVALE_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/tst_*.cpp)
foreach(src ${QUORVALE_TEST_SOURCES})
  quorvale_reaches_core_only(${src} core_only)
  if(NOT core_only)
    continue()
  endif()
  get_filename_component(name ${src} NAME_WE)
  add_executable(${name} ${src})
  target_link_libraries(${name} PRIVATE quorvale_core_testsupport)
  quorvale_precompile(${name} REUSE quorvale_core_testsupport)
  target_compile_definitions(${name} PRIVATE
    QUORVALE_TEST_DATA="${CMAKE_SOURCE_DIR}/tests/data"
    QUORVALE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    QUORVALE_PROGRAM_DIR="${QUORVALE_MAIN_PROGRAM_DIR}"
    QUORVALE_TEST_LOCALE_DIR="${QUORVALE_MAIN_BUILD}/locale"
    QUORVALE_SAMPLE_DIR="${QUORVALE_MAIN_BUILD}/sample"
    QUORVALE_TOOLS_DIR="${QUORVALE_MAIN_BUILD}/tools"
    QUORVALE_BINARY_DIR="${QUORVALE_MAIN_BUILD}"
    QUORVALE_CMAKE_COMMAND="${CMAKE_COMMAND}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  add_test(NAME ${name}_sanitized COMMAND ${name})
  set_tests_properties(${name}_sanitized PROPERTIES LABELS sanitizer RESOURCE_LOCK ${name} ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8;ASAN_OPTIONS=detect_leaks=1:abort_on_error=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endforeach()
