# Bare-metal build for a Cortex-M core with Debian's arm-none-eabi GCC and no
# C library. The including toolchain file sets ECKENRICHTER_CPU (for -mcpu),
# ECKENRICHTER_CORE (its name in reports) and ECKENRICHTER_QEMU_MACHINE, the
# qemu-system-arm board that runs the tree's programs (scripts/mcu-run.sh).
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(CMAKE_C_COMPILER arm-none-eabi-gcc)
set(CMAKE_CXX_COMPILER arm-none-eabi-g++)
# Nothing links without the startup code and a board's linker script, so the
# compiler checks stop at a library.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(CMAKE_C_FLAGS_INIT "-mcpu=${ECKENRICHTER_CPU} -mthumb -ffreestanding")
set(CMAKE_CXX_FLAGS_INIT "-mcpu=${ECKENRICHTER_CPU} -mthumb -ffreestanding -fno-exceptions -fno-rtti")
# No C library and no start files; libgcc, last on every link line,
# supplies what the core lacks (on the Cortex-M0 even 32-bit division).
set(CMAKE_EXE_LINKER_FLAGS_INIT "-nostdlib")
set(CMAKE_C_STANDARD_LIBRARIES_INIT "-lgcc")
set(CMAKE_CXX_STANDARD_LIBRARIES_INIT "-lgcc")
# The firmware's figures are quoted at -O2, a common level for firmware; the
# code size at -Os comes from objects of its own (firmware/CMakeLists.txt).
# Cached here, before GCC's defaults, which would say -O3.
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build type")
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG" CACHE STRING "Flags of the Release build type")

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
