# 64-bit ARM (aarch64, Android's arm64-v8a) with Debian's cross compiler and arm64 libraries.
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(VN_TARGET_TRIPLET aarch64-linux-gnu)
set(VN_TARGET_QEMU qemu-aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake)
