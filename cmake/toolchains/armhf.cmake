# 32-bit ARM (ARMv7 with hardware floating point, Android's armeabi-v7a) with Debian's cross
# compiler and armhf libraries. long and pointers are 32 bits here.
set(CMAKE_SYSTEM_PROCESSOR armv7l)
set(VN_TARGET_TRIPLET arm-linux-gnueabihf)
set(VN_TARGET_QEMU qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/DebianMultiarch.cmake)
