# A library's kernels, one file per instruction set, all compiled into it and chosen at run time: on
# x86-64 the AVX2 file and the AVX-512 file, on ARM64 the NEON file (NEON is part of
# every ARM64 processor). With the tests, the x86-64 files once more without optimisation as
# TARGET_unoptimised, where no inline function is inlined away, for the test that they define no
# function the linker could hand to code for another processor.
# The AVX-512 files of every library get the same extensions, those ProcessorRuns
# (core/instruction_sets) asks the processor for before it runs any of them.
set(IDENTITY_AVX512_OPTIONS -mavx512f -mavx512bw -mavx512vbmi2 -mavx512vpopcntdq)
function(identity_instruction_set_kernels target)
  cmake_parse_arguments(PARSE_ARGV 1 kernels "" "AVX2;AVX512;NEON" "UNOPTIMISED_LINKS")
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "^(x86_64|AMD64|amd64)$")
    target_sources(${target} PRIVATE ${kernels_AVX2} ${kernels_AVX512})
    set_source_files_properties(${kernels_AVX2} PROPERTIES COMPILE_OPTIONS "-mavx2")
    set_source_files_properties(${kernels_AVX512} PROPERTIES COMPILE_OPTIONS "${IDENTITY_AVX512_OPTIONS}")
    if(IDENTITY_BUILD_TESTS AND NOT IDENTITY_FUZZ)
      add_library(${target}_unoptimised OBJECT ${kernels_AVX2} ${kernels_AVX512})
      target_compile_options(${target}_unoptimised PRIVATE -O0)
      target_link_libraries(${target}_unoptimised PRIVATE ${kernels_UNOPTIMISED_LINKS} identity_warnings)
    endif()
  elseif(CMAKE_SYSTEM_PROCESSOR MATCHES "^(aarch64|arm64|ARM64)$")
    target_sources(${target} PRIVATE ${kernels_NEON})
  endif()
endfunction()
