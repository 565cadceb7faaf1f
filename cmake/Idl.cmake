# drevik_widl(<idl> <output.tlb> [WIN32] [INCLUDES dirs...])
# Compiles an IDL file into a type library with widl (64-bit unless WIN32 is given).
# widl looks for importlib() files in its -L folders and, without --nostdinc, in Wine's and
# mingw's own folders too; --nostdinc keeps it to ours, so importlib("stdole2.tlb") always
# resolves to the stdole2.tlb built from src/stdole beside the program.
find_program(DREVIK_WIDL NAMES x86_64-w64-mingw32-widl widl REQUIRED)

set(DREVIK_IDL_INCLUDE_DIR ${CMAKE_SOURCE_DIR}/tests/fixtures/include)

function(drevik_widl idl output)
  cmake_parse_arguments(PARSE_ARGV 2 _w "WIN32" "" "INCLUDES")
  get_filename_component(_idl ${idl} ABSOLUTE)
  get_filename_component(_outdir ${output} DIRECTORY)
  set(_arch --win64)
  if(_w_WIN32)
    set(_arch --win32)
  endif()
  set(_includes ${_w_INCLUDES} ${DREVIK_IDL_INCLUDE_DIR})
  set(_flags)
  set(_deps ${_idl})
  foreach(_dir IN LISTS _includes)
    list(APPEND _flags -I ${_dir})
    file(GLOB _headers CONFIGURE_DEPENDS ${_dir}/*.idl)
    list(APPEND _deps ${_headers})
  endforeach()
  # Every library but stdole2 itself may import stdole2.tlb, so it has to exist first.
  set(_stdole ${DREVIK_BIN_DIR}/stdole2.tlb)
  if(NOT output STREQUAL _stdole)
    list(APPEND _deps ${_stdole})
  endif()
  file(MAKE_DIRECTORY ${_outdir})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${DREVIK_WIDL} --nostdinc ${_arch} -t ${_flags} -L ${DREVIK_BIN_DIR} -o ${output} ${_idl}
    DEPENDS ${_deps}
    WORKING_DIRECTORY ${_outdir}
    COMMENT "widl ${_arch} ${idl}"
    VERBATIM)
endfunction()
