# 32-bit x86 build on a 64-bit Debian host through multiarch: the host's
# GCC with -m32, the i386 -dev packages' libraries and pkg-config files.
# Used by the "x86-32" preset and by the main build's pacemeter_x86_32
# sub-build.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CMAKE_C_COMPILER gcc)
set(CMAKE_CXX_COMPILER g++)
# Debian's i386 baseline is the i686 without SSE2, which would make the
# library's 16-byte vector code scalar and its doubles x87. The 32-bit
# program ships beside a 64-bit launcher and so only ever runs on x86-64
# processors, all of which have SSE2: it is the baseline here.
set(CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# find_library and find_package look in the i386 multiarch folders and never
# pick a 64-bit library from /usr/lib/x86_64-linux-gnu.
set(CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)
set(CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
set(FIND_LIBRARY_USE_LIB64_PATHS OFF)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB64_PATHS OFF)
set_property(GLOBAL PROPERTY FIND_LIBRARY_USE_LIB32_PATHS ON)

# pkg-config reads the i386 .pc files only.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

# Some 64-bit kernels are built or booted without 32-bit support
# (ia32_emulation=off) and refuse every i386 program. The build then runs its
# 32-bit tools and tests under QEMU's user-mode emulator when one is
# installed (Debian's qemu-user); the i386 dynamic loader, itself an i386
# program, tells whether the kernel runs them natively. The answer is kept in
# the environment, which the nested configure runs of try_compile share.
if(NOT DEFINED ENV{PACEMETER_I386_NATIVE})
  execute_process(COMMAND /lib/ld-linux.so.2 --version
                  RESULT_VARIABLE native_result OUTPUT_QUIET ERROR_QUIET)
  if(native_result EQUAL 0)
    set(ENV{PACEMETER_I386_NATIVE} ON)
  else()
    set(ENV{PACEMETER_I386_NATIVE} OFF)
  endif()
endif()
if(NOT $ENV{PACEMETER_I386_NATIVE})
  find_program(PACEMETER_QEMU_I386 qemu-i386 qemu-i386-static)
  if(PACEMETER_QEMU_I386)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PACEMETER_QEMU_I386})
  endif()
else()
  # The kernel runs them itself, but CMake puts a cross-compiled program's
  # path into a custom command (qbox packing the archive) or a test only
  # when an emulator is named: env starts the program as it is.
  find_program(PACEMETER_ENV env REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PACEMETER_ENV})
endif()
