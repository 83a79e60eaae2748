#!/bin/sh
# Usage: kernels_stay_in_their_files.sh NM OBJECT...
# A file built for one instruction set may show other files its data (the kernel table) but no
# code: an inline function it emits (a library template, an implicit constructor) is shared by
# every file that uses it, the linker keeps one of the copies, and a copy built for AVX2 would
# then run on the portable path too. Fails on any such function, naming it.
nm=$1
shift
status=0
for object in "$@"; do
  shared=$("$nm" --extern-only --defined-only --demangle "$object" | awk '$2 ~ /^[TWi]$/')
  if [ -n "$shared" ]; then
    echo "$object defines what other files may share:"
    echo "$shared"
    status=1
  fi
done
exit $status
