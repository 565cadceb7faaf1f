# drevik_widl(<idl> <output.tlb> [WIN32] [INCLUDES dirs...] [LIBDIRS dirs...] [DEPENDS files...])
# Compiles an IDL file into a type library with widl (64-bit unless WIN32 is given).
# importlib("x.tlb") is looked up in LIBDIRS, in that order, then beside the program (our
# stdole2.tlb). widl would also search Wine's and mingw's own folders; --nostdinc keeps it to
# ours. DEPENDS names the imported libraries that must be built first.
find_program(DREVIK_WIDL NAMES x86_64-w64-mingw32-widl widl REQUIRED)

set(DREVIK_IDL_INCLUDE_DIR ${CMAKE_SOURCE_DIR}/tests/fixtures/include)

function(drevik_widl idl output)
  cmake_parse_arguments(PARSE_ARGV 2 _w "WIN32" "" "INCLUDES;LIBDIRS;DEPENDS")
  get_filename_component(_idl ${idl} ABSOLUTE)
  get_filename_component(_outdir ${output} DIRECTORY)
  set(_arch --win64)
  if(_w_WIN32)
    set(_arch --win32)
  endif()
  set(_flags)
  set(_deps ${_idl} ${_w_DEPENDS})
  foreach(_dir IN LISTS _w_INCLUDES DREVIK_IDL_INCLUDE_DIR)
    list(APPEND _flags -I ${_dir})
    file(GLOB _headers CONFIGURE_DEPENDS ${_dir}/*.idl)
    list(APPEND _deps ${_headers})
  endforeach()
  foreach(_dir IN LISTS _w_LIBDIRS DREVIK_BIN_DIR)
    list(APPEND _flags -L ${_dir})
  endforeach()
  # Every library but stdole2 itself may import stdole2.tlb, so it has to exist first.
  set(_stdole ${DREVIK_BIN_DIR}/stdole2.tlb)
  if(NOT output STREQUAL _stdole)
    list(APPEND _deps ${_stdole})
  endif()
  file(MAKE_DIRECTORY ${_outdir})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${DREVIK_WIDL} --nostdinc ${_arch} -t ${_flags} -o ${output} ${_idl}
    DEPENDS ${_deps}
    WORKING_DIRECTORY ${_outdir}
    COMMENT "widl ${_arch} ${idl}"
    VERBATIM)
endfunction()

# drevik_idl_imports(<idl> <variable>): the file names that the IDL file imports with
# importlib("..."), stdole2.tlb left out.
function(drevik_idl_imports idl variable)
  file(STRINGS ${idl} _lines REGEX "importlib[ \t]*\\([ \t]*\"[^\"]+\"")
  set(_names)
  foreach(_line IN LISTS _lines)
    string(REGEX REPLACE ".*importlib[ \t]*\\([ \t]*\"([^\"]+)\".*" "\\1" _name "${_line}")
    if(NOT _name STREQUAL "stdole2.tlb")
      list(APPEND _names ${_name})
    endif()
  endforeach()
  set(${variable} ${_names} PARENT_SCOPE)
endfunction()
