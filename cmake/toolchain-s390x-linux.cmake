# Cross build for IBM Z (s390x) Linux, a big-endian CPU.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-toolchain.cmake)
