# Bare-metal build for the Cortex-M0 (ARMv6-M: no hardware divide, no 64-bit
# multiply), run on qemu's BBC micro:bit (nRF51: 256 KB flash, 16 KB RAM).
set(ECKENRICHTER_CPU cortex-m0)
set(ECKENRICHTER_CORE Cortex-M0)
set(ECKENRICHTER_QEMU_MACHINE microbit)
include(${CMAKE_CURRENT_LIST_DIR}/cortex-m-toolchain.cmake)
