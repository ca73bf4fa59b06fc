# qm_library(<target> [SOURCES <files...>] [EXCLUDE <files...>] DEPS <targets...>
#            [PACKAGES <targets...>])
# Makes one library target from every .cpp file in the calling folder, except a program's
# entry point (NAME_main.cpp), which the folder's program takes. SOURCES names the files instead,
# for a library that holds part of a folder, and EXCLUDE leaves out the files another library of
# the folder holds. A folder that holds no sources yet becomes an interface target, so later
# work only adds files. The library is static, or shared in the sanitized build (QM_LIBRARY_TYPE
# in the top-level CMakeLists.txt says why) and compiled at -O1 there.
function(qm_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;EXCLUDE;DEPS;PACKAGES" ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/" OUTPUT_VARIABLE sources)
  else()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    list(FILTER sources EXCLUDE REGEX "_main\\.cpp$")
    foreach(file IN LISTS ARG_EXCLUDE)
      list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${file}")
    endforeach()
  endif()
  if(sources)
    add_library(${name} ${QM_LIBRARY_TYPE} ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PACKAGES})
    if(QM_SANITIZE)
      # The sanitized libraries are optimised a little: at -O0 every accessor and std::min
      # stays a call, and the test run took 40% more CPU time. -O1 compiles the libraries
      # about a quarter slower, less than the run gains; the sanitizers still check every
      # access the optimiser keeps (a read whose value is never used may go unchecked). The
      # test code stays at -O0: there GCC 12 gives -Wstringop-overflow false alarms at -O1.
      target_compile_options(${name} PRIVATE -O1)
    endif()
    if(QM_UNITY_LIBRARIES)
      qm_unity_build(${name})
      foreach(file IN LISTS QM_UNITY_ALONE)
        if("${PROJECT_SOURCE_DIR}/${file}" IN_LIST sources)
          set_source_files_properties("${PROJECT_SOURCE_DIR}/${file}" PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
      endforeach()
    endif()
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# qm_unity_build(<target>)
# Compiles a target's files in batches of 16, each batch one translation unit. Under the
# sanitizers at -O0 a test file spent about 2.3 of its 5.6 s parsing GoogleTest and the engine
# headers; a batch parses them once, and generates the code of the templates its files share once
# (the files below tests/ went from 26 to 8 CPU-minutes in batches of 8). Batches of 4 cost about
# a third more than batches of 8, and batches of 8 about a tenth more than batches of 16 (the 28
# files of tests/game/travel: 95 against 84 CPU-seconds); larger ones bring more files' names
# together and recompile more files when one changes. Test code is always batched; the libraries
# only in the sanitizer builds (QM_UNITY_LIBRARIES), whose library objects serve only the tests:
# the Release build compiles them file by file, so a file that does not include what it uses
# still fails there, and clang-tidy reads that build's commands file by file. Programs, tools,
# benchmarks and fuzz harnesses compile file by file. The files of a batch share one anonymous
# namespace, so a file whose helpers would meet another file's names puts its code in a
# namespace named after the file (tests/engine/graphics/RleRemapTest.cpp: rle_remap_test).
# GCC's -Wsubobject-linkage takes every included file for a header that other translation units
# may include too; in a batch the included files are source files, each compiled once, so it is
# off for the batched targets (what it reports there is a type with internal linkage used in one
# with external linkage, such as a TEST_F outside the anonymous namespace that holds its
# fixture); clang has no such warning.
function(qm_unity_build target)
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 16)
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
endfunction()

# The library files that compile alone in the batched builds: each file-local name they define
# (in an anonymous namespace or static) meets one of the same name in another file of their
# library, and platform/windows/WindowManager.cpp and LostDisplay.cpp include X11's headers,
# whose macros (None, Complex, Region) would break the files after them. A new clash shows as a
# redefinition in the sanitized build only: name the file here, or give the helper a name of its
# own.
set(QM_UNITY_ALONE
  platform/windows/LostDisplay.cpp platform/windows/WindowManager.cpp
  platform/drawing/DrawContext.cpp platform/drawing/Font.cpp platform/programs/Settings.cpp
  platform/windows/Menu.cpp platform/windows/MessageBox.cpp platform/windows/NonClient.cpp
  platform/windows/Viewport.cpp platform/widgets/DrawnPrintDialog.cpp
  engine/controls/WndProc.cpp engine/controls/native/ListBoxCtl.cpp engine/framework/MsgMgr.cpp
  engine/graphics/DrawEnv.cpp engine/graphics/RleSprite.cpp engine/graphics/RleStretch.cpp
  engine/resources/DecodeStrm.cpp engine/resources/FrameStrip.cpp engine/resources/LibMgr.cpp
  engine/resources/MegaLib.cpp engine/resources/RawSymbols.cpp
  game/action/hunt/HuntModule.cpp game/action/hunt/HuntTarget.cpp
  game/action/hunt/PanoramaStrip.cpp game/action/river/3DRaftMotionSteer.cpp
  game/action/river/3DSceneStep.cpp game/base/ModuleMgr.cpp
  game/landmarks/ReadyOutfit.cpp game/landmarks/TLmCharFrm.cpp game/landmarks/TLmSceneFrm.cpp
  game/travel/EventResolve.cpp game/travel/Party.cpp game/travel/RiverData.cpp
  game/travel/SceneFrameChoices.cpp game/travel/TravelStatusPanel.cpp game/travel/Weather.cpp
  tools/PngImage.cpp tools/ScreenPicture.cpp tools/WavFile.cpp
  tools/QmLib.cpp tools/QmScreen.cpp tools/QmSeq.cpp tools/QmSmk.cpp tools/QmSnd.cpp)

# qm_test_dir(<folder> [SHARDS n] [FAMILY f] [FAMILIES <f> <filter>...] DEPS <targets...>)
# One GoogleTest executable per test folder, linked with the targets given: the test support of
# its layer and of the layers below (tests/CMakeLists.txt) and anything else it uses. CTest runs
# the whole executable as one test (split into n shards that run side by side, for the long
# ones): a process per test case would spend most of the run starting sanitized processes, and
# the test main resets every process-wide object before each test anyway. A test that runs
# longer than 900 s has hung and fails (a sanitized shard takes a minute or two on a busy
# machine).
#
# A family is one action module's tests, run by `ctest -L <f>` (tests/CMakeLists.txt): FAMILY
# labels every entry of the executable; each FAMILIES pair makes an entry of its own,
# <exe>.<f>, that runs the tests its GoogleTest filter names, and the executable's other
# entries leave those tests out, so that a whole run runs each test once.
function(qm_test_dir dir)
  cmake_parse_arguments(ARG "" "SHARDS;FAMILY" "DEPS;FAMILIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" exe "test_${dir}")
  add_executable(${exe} ${sources})
  target_link_libraries(${exe} PRIVATE ${ARG_DEPS})
  qm_unity_build(${exe})
  if(QM_SANITIZE)
    # A test folder's code is not checked for null and misaligned pointers: those two checks on
    # every dereference were a quarter of a test batch's compile time, and a null pointer the
    # test code follows still ends the test in the AddressSanitizer's report. The libraries' and
    # the test support's (tests/support) own code keeps every check; inline and template code of
    # their headers that a test compiles goes without the two, and a library's call to such a
    # function can reach the test's copy of it, as the process keeps one copy of each.
    target_compile_options(${exe} PRIVATE -fno-sanitize=alignment,null)
  endif()
  set(family_tests "")
  while(ARG_FAMILIES)
    list(POP_FRONT ARG_FAMILIES family filter)
    add_test(NAME ${exe}.${family} COMMAND ${exe} --gtest_brief=1 --gtest_filter=${filter}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    # A filter that picks no test (a suite renamed) fails rather than passing with nothing run.
    set_tests_properties(${exe}.${family} PROPERTIES TIMEOUT 900 LABELS ${family}
                         FAIL_REGULAR_EXPRESSION "\\] 0 tests from 0 test suites ran")
    qm_test_family_needs(${family} ${exe})
    string(APPEND family_tests ":${filter}")
  endwhile()
  set(others "")
  if(family_tests)
    string(SUBSTRING "${family_tests}" 1 -1 family_tests)
    set(others --gtest_filter=-${family_tests})
  endif()
  if(NOT ARG_SHARDS)
    set(ARG_SHARDS 1)
  endif()
  math(EXPR last "${ARG_SHARDS} - 1")
  foreach(shard RANGE ${last})
    set(name ${exe})
    if(ARG_SHARDS GREATER 1)
      set(name ${exe}.${shard})
    endif()
    add_test(NAME ${name} COMMAND ${exe} --gtest_brief=1 ${others} WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
    set_tests_properties(${name} PROPERTIES TIMEOUT 900 ENVIRONMENT
      "GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
    if(ARG_FAMILY)
      set_tests_properties(${name} PROPERTIES LABELS ${ARG_FAMILY})
    endif()
  endforeach()
  if(ARG_FAMILY)
    qm_test_family_needs(${ARG_FAMILY} ${exe})
  endif()
endfunction()

# qm_test_family_needs(<family> <target>)
# The build target tests_<family> builds what `ctest -L <family>` runs: <target> among them.
function(qm_test_family_needs family target)
  if(NOT TARGET tests_${family})
    add_custom_target(tests_${family})
  endif()
  add_dependencies(tests_${family} ${target})
endfunction()
