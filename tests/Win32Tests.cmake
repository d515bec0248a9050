# The suites of the Windows build, run through Wine: those without Qt and
# PROJ, the same files as on Linux, and the Windows side of the system seam.

prepocet_test(geodesy_tests DatumTransformationTest.cpp KrovakProjectionTest.cpp)
target_link_libraries(geodesy_tests PRIVATE geodesy)

prepocet_test(inverse_geodesy_tests InverseKrovakTest.cpp InverseDatumTest.cpp)
target_link_libraries(inverse_geodesy_tests PRIVATE geodesy)

prepocet_test(platform_tests NumberTextTest.cpp FloatingPointTest.cpp ElementaryFunctionsTest.cpp TextFileTest.cpp
    Windows1250Test.cpp Windows1250CodePageTest.cpp Win32SystemTest.cpp)
target_link_libraries(platform_tests PRIVATE platform)
target_include_directories(platform_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32)

prepocet_test(window_behaviour_tests
    Win32ApplicationTitleTest.cpp
    ConversionCommandTest.cpp
    ErrorBoxTextTest.cpp
    FieldTextTest.cpp
    FormControllerTest.cpp
    FormDescriptionTest.cpp
    KeyboardRulesTest.cpp
    OutputRulesTest.cpp
    ResultsFileTest.cpp
)
target_link_libraries(window_behaviour_tests PRIVATE window_behaviour)

prepocet_test(batch_tests
    AngleTextTest.cpp
    BatchCommandTest.cpp
    ChunkReaderTest.cpp
    CommandLineTest.cpp
    CoordinateLineTest.cpp
    DecimalNumberTest.cpp
    FixedFormatTest.cpp
    InputStartTest.cpp
    LineConverterTest.cpp
    MessagesTest.cpp
    OrderedPipelineTest.cpp
    ProcessorsTest.cpp
    ProgressBarTest.cpp
    WholeCharactersTest.cpp
)
# The catalogues compiled in, which Windows reads and the Linux tests
# compare with gettext; the compiled files beside the tests, which gettext
# reads.
target_link_libraries(batch_tests PRIVATE batch batch_embedded_catalogues)
add_dependencies(batch_tests batch_message_catalogues)

# Whole files made at random from fixed seeds, with the point each line
# means, through the batch converter (fuzz/RoundTrip*, also a fuzz target).
prepocet_test(batch_roundtrip_tests BatchRoundTripTest.cpp)
target_link_libraries(batch_roundtrip_tests PRIVATE batch_roundtrip)

# The system locale's decimal symbol, results and title letters, once in
# Czech and once in US English; Wine takes the system locale from LANG.
add_executable(win32_locale_tests Win32LocaleTest.cpp)
target_link_libraries(win32_locale_tests PRIVATE window_behaviour GTest::gtest GTest::gtest_main)
target_include_directories(win32_locale_tests PRIVATE ${PROJECT_SOURCE_DIR}/platform/win32)
prepocet_warnings(win32_locale_tests)
foreach(locale cs_CZ.UTF-8 C.UTF-8)
    add_test(NAME Win32Locale.${locale} COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
        $<TARGET_FILE:win32_locale_tests>)
    # Alone: each Wine program that starts in another locale writes that
    # locale's regional settings into the prefix's registry, which the
    # program asks.
    set_tests_properties(Win32Locale.${locale} PROPERTIES
        ENVIRONMENT "LANG=${locale};LC_ALL=${locale}" RUN_SERIAL ON)
endforeach()

# The Windows prepocet-batch itself, with names in Czech letters.
prepocet_test(win32_batch_program_tests Win32BatchProgramTest.cpp)
target_compile_definitions(win32_batch_program_tests PRIVATE
    PREPOCET_BATCH_PROGRAM="$<TARGET_FILE:prepocet-batch>")
add_dependencies(win32_batch_program_tests prepocet-batch)

# A read-only file refused, by the results file and by prepocet-batch -o,
# which needs an ordinary user under Wine.
add_executable(win32_read_only_tests Win32ReadOnlyFileTest.cpp Win32ReadOnlyOutputTest.cpp)
target_link_libraries(win32_read_only_tests PRIVATE platform batch GTest::gtest
    GTest::gtest_main)
prepocet_warnings(win32_read_only_tests)
add_test(NAME Win32ReadOnlyFile
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32-read-only-test.sh
        $<TARGET_FILE:win32_read_only_tests>)
set_tests_properties(Win32ReadOnlyFile PROPERTIES TIMEOUT 120)

# The same bytes from the Linux and the Windows batch converter, given the
# Linux one's build.
set(PREPOCET_LINUX_BATCH "" CACHE FILEPATH "The Linux prepocet-batch to compare with")
if(PREPOCET_LINUX_BATCH)
    add_test(NAME BatchAgreesWithLinux
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/batch-agreement-test.sh ${PREPOCET_LINUX_BATCH}
            $<TARGET_FILE:prepocet-batch> ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_tests_properties(BatchAgreesWithLinux PROPERTIES TIMEOUT 120)
    add_test(NAME BatchAgreesWithLinuxOnRandomPoints
        COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/batch-random-agreement-test.sh
            ${PREPOCET_LINUX_BATCH} $<TARGET_FILE:prepocet-batch> ${CMAKE_CROSSCOMPILING_EMULATOR})
    set_tests_properties(BatchAgreesWithLinuxOnRandomPoints PROPERTIES TIMEOUT 300)
endif()

# The real program from outside: on a virtual X display, driven by keys.
add_executable(window-texts WindowTexts.cpp)
target_link_libraries(window-texts PRIVATE platform)
target_link_options(window-texts PRIVATE -municode)
prepocet_warnings(window-texts)
add_test(NAME Win32ProgramSmokeTest
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32-program-smoke-test.sh $<TARGET_FILE:Prepocet>
        $<TARGET_FILE:window-texts>)
set_tests_properties(Win32ProgramSmokeTest PROPERTIES TIMEOUT 180 RUN_SERIAL ON)

# The installer made in packaging/windows, installed, run and uninstalled;
# its Start-menu shortcuts read through the system's shell-link object.
add_executable(shortcut-info ShortcutInfo.cpp)
target_link_libraries(shortcut-info PRIVATE platform ole32 uuid)
target_link_options(shortcut-info PRIVATE -municode)
prepocet_warnings(shortcut-info)
add_test(NAME Win32InstallerTest
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32-installer-test.sh
        ${PROJECT_BINARY_DIR}/Prepocet-${PROJECT_VERSION}-setup.exe $<TARGET_FILE:window-texts>
        $<TARGET_FILE:shortcut-info> ${PROJECT_VERSION})
set_tests_properties(Win32InstallerTest PROPERTIES TIMEOUT 300 RUN_SERIAL ON)

# The program file's first icon group, which the system shows for it.
prepocet_test(win32_program_icon_tests Win32ProgramIconTest.cpp)
target_compile_definitions(win32_program_icon_tests PRIVATE
    PREPOCET_PROGRAM="$<TARGET_FILE:Prepocet>")
add_dependencies(win32_program_icon_tests Prepocet)

# What both program files say of themselves: version, description,
# copyright; and the window's manifest.
prepocet_test(win32_program_file_tests Win32ProgramFileTest.cpp)
target_link_libraries(win32_program_file_tests PRIVATE version)
target_compile_definitions(win32_program_file_tests PRIVATE
    PREPOCET_PROGRAM="$<TARGET_FILE:Prepocet>" PREPOCET_BATCH_PROGRAM="$<TARGET_FILE:prepocet-batch>"
    PREPOCET_VERSION="${PROJECT_VERSION}" PREPOCET_VERSION_MAJOR=${PROJECT_VERSION_MAJOR}
    PREPOCET_VERSION_MINOR=${PROJECT_VERSION_MINOR})
add_dependencies(win32_program_file_tests Prepocet prepocet-batch)

# The behaviour table that the Qt window follows too, through the Windows
# window with real input, on the suite's virtual display.
add_executable(win32_window_behaviour_tests Win32WindowBehaviourTest.cpp WindowBehaviour.cpp
    WindowBehaviourTable.cpp ${PROJECT_SOURCE_DIR}/win32app/Prepocet.rc)
target_include_directories(win32_window_behaviour_tests PRIVATE ${PROJECT_BINARY_DIR}/win32app)
target_link_libraries(win32_window_behaviour_tests PRIVATE converter_win32 GTest::gtest
    GTest::gtest_main)
# The program's pictures, which its resource script reads, come with it.
add_dependencies(win32_window_behaviour_tests Prepocet)
prepocet_warnings(win32_window_behaviour_tests)
add_test(NAME Win32WindowBehaviour COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
    $<TARGET_FILE:win32_window_behaviour_tests>)
# Wine waits for a window manager to let go of each window destroyed, up to
# seconds a window, and the suite's display has none: the suite's windows
# are left to none from the start (Wine reads this as the program starts).
add_test(NAME Win32WindowBehaviourUnmanaged COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} reg add
    "HKCU\\Software\\Wine\\AppDefaults\\win32_window_behaviour_tests.exe\\X11 Driver"
    /v Managed /d N /f)
set_tests_properties(Win32WindowBehaviourUnmanaged PROPERTIES
    FIXTURES_SETUP win32_unmanaged_windows)
# Alone: its input goes to whichever window of the display is in front.
set_tests_properties(Win32WindowBehaviour PROPERTIES TIMEOUT 180 RUN_SERIAL ON
    FIXTURES_REQUIRED win32_unmanaged_windows)
# The table's keyboard rows once more on a virtual desktop of Wine, whose
# default handling of the keyboard is Windows' own. Alone, as above.
add_test(NAME Win32WindowBehaviourOnVirtualDesktop
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/win32-virtual-desktop-test.sh
        $<TARGET_FILE:win32_window_behaviour_tests>)
set_tests_properties(Win32WindowBehaviourOnVirtualDesktop PROPERTIES TIMEOUT 120 RUN_SERIAL ON)
