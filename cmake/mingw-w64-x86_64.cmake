# Cross-builds the Windows programs with mingw-w64 (Debian's
# g++-mingw-w64-x86-64-posix: posix threads, so std::thread works).
# Pass it by absolute path: a relative CMAKE_TOOLCHAIN_FILE is looked up
# from the build folder.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(PREPOCET_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${PREPOCET_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${PREPOCET_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${PREPOCET_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${PREPOCET_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ run-time libraries and winpthreads linked in: each .exe
# stands alone, needing only the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Tests run through Wine's 64-bit loader, which Debian keeps off the PATH.
find_program(PREPOCET_WINE64 NAMES wine64 PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(PREPOCET_WINE64)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PREPOCET_WINE64})
endif()
