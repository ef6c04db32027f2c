# The layer check on small trees: an include down the layers passes; one up the
# layers, one across to a sibling and one into the game each fail the check.
#   cmake -DCHECK=<check_layers.cmake> -DWORK=<scratch folder> -P layers_test.cmake
cmake_minimum_required(VERSION 3.25)

set(layers "core:|input:core|scene:core,input|ui:scene|audio:scene")

function(expect_check name want)  # want: PASS or a text the failure must contain
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${WORK}/${name} -DLAYERS=${layers} -P ${CHECK}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(want STREQUAL "PASS")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "${name}: the check refused a sound tree:\n${err}")
    endif()
  else()
    if(status EQUAL 0)
      message(FATAL_ERROR "${name}: the check let through what it must refuse")
    endif()
    string(FIND "${err}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "${name}: the failure does not say '${want}':\n${err}")
    endif()
  endif()
endfunction()

function(tree name)  # tree(NAME file1 "content1" file2 "content2" ...)
  file(REMOVE_RECURSE ${WORK}/${name})
  foreach(area core input scene ui audio)
    file(MAKE_DIRECTORY ${WORK}/${name}/engine/${area})
  endforeach()
  set(args ${ARGN})
  while(args)
    list(POP_FRONT args file content)
    file(WRITE ${WORK}/${name}/${file} "${content}\n")
  endwhile()
endfunction()

tree(down engine/core/log.h "#pragma once"
          engine/scene/runtime.h "#include \"engine/core/log.h\"\n#include \"engine/input/input.h\""
          engine/ui/button.cpp "#include \"engine/scene/runtime.h\"\n#include \"engine/core/log.h\"")
expect_check(down PASS)

tree(up engine/core/world.cpp "#include \"engine/scene/runtime.h\"")
expect_check(up "engine/core/world.cpp includes engine/scene/runtime.h: 'core' does not build on 'scene'")

tree(sibling engine/ui/button.cpp "#include \"engine/audio/audio_source.h\"")
expect_check(sibling "'ui' does not build on 'audio'")

tree(game engine/scene/prefab.cpp "#include \"core/ui_manager.h\"")
expect_check(game "engine files include engine headers only")

tree(unknown engine/core/log.h "#pragma once")
file(MAKE_DIRECTORY ${WORK}/unknown/engine/extra)
expect_check(unknown "engine/extra/ is not a known area")
