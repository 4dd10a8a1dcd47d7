# Build speed. Linking the many test executables, each with the static
# libraries and their debug information, is a large part of a fresh build:
# lld links them several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=lld" VANTOR_HAVE_LLD)
if(VANTOR_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()
