# Installs the build into a fresh prefix, builds the consumer project against it with
# find_package, runs it on a type library and checks that it wrote Java.
#   -DDREVIK_BUILD_DIR -DDREVIK_WORK_DIR -DDREVIK_CONSUMER_SOURCE -DDREVIK_FIXTURE -DDREVIK_GENERATOR
#   -DDREVIK_CXX_FLAGS -DDREVIK_LINKER_FLAGS (the build's own, so that a sanitizer build's
#   library is linked by a program built the same way)
file(REMOVE_RECURSE ${DREVIK_WORK_DIR})
set(_prefix ${DREVIK_WORK_DIR}/prefix)
set(_build ${DREVIK_WORK_DIR}/build)
set(_out ${DREVIK_WORK_DIR}/java)
file(MAKE_DIRECTORY ${_out})

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE _status OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${_status}):\n${_output}")
  endif()
  set(_last_output "${_output}" PARENT_SCOPE)
endfunction()

run(${CMAKE_COMMAND} --install ${DREVIK_BUILD_DIR} --prefix ${_prefix})
foreach(_installed bin/drevik bin/drevikEnglishResourceDll.dll bin/stdole2.tlb bin/WembrelLib.tlb
                   bin/Wembrel.rgs include/drevik/GeneratorAutomation.h include/drevik/ComBase.h)
  if(NOT EXISTS ${_prefix}/${_installed})
    message(FATAL_ERROR "not installed: ${_installed}")
  endif()
endforeach()

run(${CMAKE_COMMAND} -S ${DREVIK_CONSUMER_SOURCE} -B ${_build} -G ${DREVIK_GENERATOR}
    -DCMAKE_PREFIX_PATH=${_prefix} "-DCMAKE_CXX_FLAGS=${DREVIK_CXX_FLAGS}"
    "-DCMAKE_EXE_LINKER_FLAGS=${DREVIK_LINKER_FLAGS}")
run(${CMAKE_COMMAND} --build ${_build})
# The registry store of this run only.
set(ENV{WEMBREL_REGISTRY} ${DREVIK_WORK_DIR}/registry.reg)
run(${_build}/consumer ${DREVIK_FIXTURE} com.consumer ${_out})
if(NOT _last_output MATCHES "Finished\nitems [1-9][0-9]*, result 0x00000000")
  message(FATAL_ERROR "unexpected output:\n${_last_output}")
endif()
if(NOT EXISTS ${_out}/Colour.java)
  message(FATAL_ERROR "no Java written:\n${_last_output}")
endif()
message(STATUS "${_last_output}")
