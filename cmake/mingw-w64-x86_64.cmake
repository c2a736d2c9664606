# Cross-compiling both programs for 64-bit Windows with Debian's mingw-w64
# (package g++-mingw-w64-x86-64-posix): cmake -DCMAKE_TOOLCHAIN_FILE=this.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(TREVLA_MINGW_PREFIX x86_64-w64-mingw32)
# The posix threading model, so the whole C++ standard library (std::thread,
# std::mutex) is there; its winpthread goes into the programs with -static.
set(CMAKE_C_COMPILER ${TREVLA_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${TREVLA_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${TREVLA_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${TREVLA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthread linked in, so the programs need no
# DLL that a plain Windows lacks.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
