# Refuses an include that points up the engine's layers or out of the engine.
#
#   cmake -DROOT=<source folder> -DLAYERS="core:|scene:core,input,store|..." -P check_layers.cmake
#
# LAYERS lists every area of ROOT/engine with the areas it builds on directly. A file
# of engine/<area> may include headers of its own area and of the areas below it
# (directly or through others), nothing else: not a higher area, not a sibling, and
# never the game. Also include()d by the build at configure time with the same
# variables set.
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT OR NOT LAYERS)
  message(FATAL_ERROR "check_layers: ROOT and LAYERS must be set")
endif()

string(REPLACE "|" ";" LAYERS "${LAYERS}")
set(_areas "")
foreach(entry IN LISTS LAYERS)
  string(REPLACE ":" ";" parts "${entry}")
  list(GET parts 0 area)
  list(LENGTH parts n)
  set(deps "")
  if(n GREATER 1)
    list(GET parts 1 deps)
    string(REPLACE "," ";" deps "${deps}")
  endif()
  list(APPEND _areas ${area})
  set(_deps_${area} ${deps})
endforeach()

# Everything an area may see: itself and the closure of its dependencies.
foreach(area IN LISTS _areas)
  set(seen ${area})
  set(todo ${_deps_${area}})
  while(todo)
    list(POP_FRONT todo next)
    if(NOT next IN_LIST seen)
      if(NOT next IN_LIST _areas)
        message(FATAL_ERROR "check_layers: area '${area}' builds on '${next}', which is not an area")
      endif()
      list(APPEND seen ${next})
      list(APPEND todo ${_deps_${next}})
    endif()
  endwhile()
  set(_visible_${area} ${seen})
endforeach()

set(_faults "")
file(GLOB _dirs LIST_DIRECTORIES true "${ROOT}/engine/*")
foreach(dir IN LISTS _dirs)
  if(IS_DIRECTORY "${dir}")
    get_filename_component(area "${dir}" NAME)
    if(NOT area IN_LIST _areas)
      list(APPEND _faults "engine/${area}/ is not a known area (add it to the layers)")
    endif()
  endif()
endforeach()

foreach(area IN LISTS _areas)
  file(GLOB_RECURSE files "${ROOT}/engine/${area}/*.h" "${ROOT}/engine/${area}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    file(RELATIVE_PATH rel "${ROOT}" "${file}")
    foreach(line IN LISTS includes)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*" "\\1" header "${line}")
      if(header MATCHES "^engine/([^/]+)/")
        set(target "${CMAKE_MATCH_1}")
        if(NOT target IN_LIST _visible_${area})
          list(APPEND _faults "${rel} includes ${header}: '${area}' does not build on '${target}'")
        endif()
      else()
        list(APPEND _faults "${rel} includes \"${header}\": engine files include engine headers only")
      endif()
    endforeach()
  endforeach()
endforeach()

if(_faults)
  list(JOIN _faults "\n  " text)
  message(FATAL_ERROR "Engine layers broken:\n  ${text}")
endif()
