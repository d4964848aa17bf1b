# Bare-metal build for the Cortex-M3 (ARMv7-M), run on qemu's MPS2 board with
# the AN385 image (4 MB of code memory, 4 MB of RAM).
set(ECKENRICHTER_CPU cortex-m3)
set(ECKENRICHTER_CORE Cortex-M3)
set(ECKENRICHTER_QEMU_MACHINE mps2-an385)
include(${CMAKE_CURRENT_LIST_DIR}/cortex-m-toolchain.cmake)
