# Plants one layer breach in a scratch copy of the tree and shows that it is caught: the
# layer check passes on the copy as it is, fails once the breach is planted and names it;
# with COMPILE=ON the planted file no longer compiles with the build's own command for it,
# while the file as it is still does. Run as
#   cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DSCRATCH=<folder> -DINTO=<file or folder>
#         -DINCLUDE=<header or folder> -DEXPECT=<regex> [-DCOMPILE=ON]
#         [-DPUBLIC_LINK=<target>:<dep>] -P planted_breach.cmake
# INTO is the tree path of the file that gets the include line (a folder: its first .cpp);
# INCLUDE is the header it includes (a folder: its first header). PUBLIC_LINK plants a
# public link in the copy's link graph instead of an include line.
cmake_minimum_required(VERSION 3.25)

function(first_file folder pattern out)
  file(GLOB_RECURSE found RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/${pattern}")
  list(SORT found)
  if(NOT found)
    message(FATAL_ERROR "no ${pattern} under ${folder}/: the planted breach has nowhere to go")
  endif()
  list(GET found 0 first)
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

# A copy of the sources and of the configure step's graph, so that the tree is never touched.
file(REMOVE_RECURSE "${SCRATCH}")
set(tree "${SCRATCH}/tree")
foreach(folder IN ITEMS app bench content engine game tests tools)
  file(COPY "${SOURCE_DIR}/${folder}" DESTINATION "${tree}" PATTERN "corpus" EXCLUDE)
endforeach()
foreach(name IN ITEMS layer_graph layer_public layer_files)
  file(COPY "${BINARY_DIR}/${name}.txt" DESTINATION "${SCRATCH}")
endforeach()

function(run_check out_result out_text)
  execute_process(
    COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${tree} -DLINK_GRAPH=${SCRATCH}/layer_graph.txt
      -DPUBLIC_GRAPH=${SCRATCH}/layer_public.txt -DOWNED_FILES=${SCRATCH}/layer_files.txt
      -P "${CMAKE_CURRENT_LIST_DIR}/../../cmake/check_layers.cmake"
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_text} "${output}" PARENT_SCOPE)
endfunction()

run_check(result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the layer check fails before anything is planted:\n${output}")
endif()

if(PUBLIC_LINK)
  string(REPLACE ":" ";" pair "${PUBLIC_LINK}")
  list(GET pair 0 target)
  list(GET pair 1 dep)
  foreach(name IN ITEMS layer_graph layer_public)
    file(STRINGS "${SCRATCH}/${name}.txt" lines)
    set(text "")
    set(found OFF)
    foreach(line IN LISTS lines)
      if(line MATCHES "^${target}: ")
        string(APPEND line ";${dep}")
        set(found ON)
      endif()
      string(APPEND text "${line}\n")
    endforeach()
    if(NOT found)
      message(FATAL_ERROR "no target ${target} in ${name}.txt")
    endif()
    file(WRITE "${SCRATCH}/${name}.txt" "${text}")
  endforeach()
  set(planted "a public link ${target} -> ${dep}")
else()
  if(IS_DIRECTORY "${SOURCE_DIR}/${INTO}")
    first_file("${INTO}" "*.cpp" INTO)
  endif()
  if(IS_DIRECTORY "${SOURCE_DIR}/${INCLUDE}")
    first_file("${INCLUDE}" "*.hpp" INCLUDE)
  endif()
  if(NOT EXISTS "${SOURCE_DIR}/${INTO}" OR NOT EXISTS "${SOURCE_DIR}/${INCLUDE}")
    message(FATAL_ERROR "${INTO} or ${INCLUDE} is not a file of the tree")
  endif()
  file(APPEND "${tree}/${INTO}" "\n#include \"${INCLUDE}\"\n")
  set(planted "#include \"${INCLUDE}\" in ${INTO}")
endif()

run_check(result output)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passes with ${planted}:\n${output}")
endif()
if(NOT output MATCHES "${EXPECT}")
  message(FATAL_ERROR "the layer check fails with ${planted}, but says nothing matching "
    "'${EXPECT}':\n${output}")
endif()
message(STATUS "the layer check reports ${planted}")

if(NOT COMPILE)
  return()
endif()

# The build's own command for the file, pointed at the planted copy: the planted header is
# on none of the file's include paths.
file(READ "${BINARY_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(command "")
foreach(index RANGE ${last})
  string(JSON file GET "${commands}" ${index} file)
  if(file STREQUAL "${SOURCE_DIR}/${INTO}")
    string(JSON command GET "${commands}" ${index} command)
    string(JSON directory GET "${commands}" ${index} directory)
    break()
  endif()
endforeach()
if(command STREQUAL "")
  message(FATAL_ERROR "no compile command for ${INTO} in ${BINARY_DIR}/compile_commands.json")
endif()
separate_arguments(arguments UNIX_COMMAND "${command}")

function(compile source out_result out_text)
  set(args "")
  set(skip OFF)
  foreach(arg IN LISTS arguments)
    if(skip)
      set(skip OFF)
    elseif(arg STREQUAL "-o")
      list(APPEND args -o "${SCRATCH}/object.o")
      set(skip ON)
    elseif(arg STREQUAL "${SOURCE_DIR}/${INTO}")
      list(APPEND args "${source}")
    elseif(arg MATCHES "^-M[DFTQ]?$|^-MMD$")
      # no dependency file for a scratch object
      if(arg MATCHES "^-M[FTQ]$")
        set(skip ON)
      endif()
    else()
      list(APPEND args "${arg}")
    endif()
  endforeach()
  execute_process(COMMAND ${args} WORKING_DIRECTORY "${directory}"
    RESULT_VARIABLE result OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_result} "${result}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

compile("${SOURCE_DIR}/${INTO}" result text)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${INTO} does not compile as it is:\n${text}")
endif()
compile("${tree}/${INTO}" result text)
if(result EQUAL 0)
  message(FATAL_ERROR "${INTO} still compiles with ${planted}")
endif()
if(NOT text MATCHES "${INCLUDE}[^\n]*(No such file|not found)")
  message(FATAL_ERROR "${INTO} fails to compile with ${planted}, but not for want of the "
    "header:\n${text}")
endif()
message(STATUS "${INTO} does not compile with ${planted}: its target cannot find the header")
