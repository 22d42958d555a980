# Shared part of the ARM toolchain files: Debian's cross compiler for VN_TARGET_TRIPLET, the
# target's libraries from Debian's multiarch archive (installed as package:arch next to the
# native ones, so the build machine's own root is the sysroot), and qemu-user to run what is
# built. The including file sets VN_TARGET_TRIPLET, VN_TARGET_QEMU and CMAKE_SYSTEM_PROCESSOR.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${VN_TARGET_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${VN_TARGET_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${VN_TARGET_TRIPLET})
# pkgconf's wrapper for the triplet looks only at the target's .pc files.
set(PKG_CONFIG_EXECUTABLE ${VN_TARGET_TRIPLET}-pkg-config CACHE FILEPATH "pkg-config of the target")
# Test programs, the tests' discovery included, run under user-mode emulation; -L names the
# root in which the target's dynamic loader (/lib/ld-linux-*.so.*) and libraries are found.
set(CMAKE_CROSSCOMPILING_EMULATOR ${VN_TARGET_QEMU} -L /)
