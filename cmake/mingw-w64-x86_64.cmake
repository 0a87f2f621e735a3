# Cross-compiling for 64-bit Windows with Debian's MinGW-w64 (the posix thread model, which
# std::thread and Qt need). The Windows libraries that scripts/windows-deps builds live under
# ZEPHLIN_WINDOWS_PREFIX (a cache variable or the environment variable of that name).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(ZEPHLIN_MINGW x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEPHLIN_MINGW}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEPHLIN_MINGW}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEPHLIN_MINGW}-windres)

if(NOT ZEPHLIN_WINDOWS_PREFIX AND DEFINED ENV{ZEPHLIN_WINDOWS_PREFIX})
  set(ZEPHLIN_WINDOWS_PREFIX $ENV{ZEPHLIN_WINDOWS_PREFIX})
endif()
# try_compile projects read this file again and need the same value.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEPHLIN_WINDOWS_PREFIX)

set(CMAKE_FIND_ROOT_PATH /usr/${ZEPHLIN_MINGW})
if(ZEPHLIN_WINDOWS_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH ${ZEPHLIN_WINDOWS_PREFIX})
  list(APPEND CMAKE_PREFIX_PATH ${ZEPHLIN_WINDOWS_PREFIX})
  # pkg-config must see only the Windows libraries, never the host's.
  set(ENV{PKG_CONFIG_LIBDIR} ${ZEPHLIN_WINDOWS_PREFIX}/lib/pkgconfig)
  set(ENV{PKG_CONFIG_PATH} "")
endif()
# Programs run on this machine; libraries, headers and packages come only from the Windows side.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
