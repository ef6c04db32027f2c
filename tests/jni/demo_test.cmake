# Plays the headless demo with the built-in host and with the Java reference host
# through JNI, each on a fresh data folder and with seeds 1 and 3: the event streams
# must be the same byte for byte, and the demo must reach the win.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
foreach(seed 1 3)
  # The program carries its own sanitizer runtime; the one preloaded for java would clash.
  execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=LD_PRELOAD ${FAREWAY} --headless --seed ${seed} --data-dir ${WORK}/built-in-${seed}
                  OUTPUT_FILE ${WORK}/built-in-${seed}.jsonl RESULT_VARIABLE built_in)
  execute_process(COMMAND ${JAVA} -Xcheck:jni -jar ${HOST_JAR} --library ${LIBRARY} --seed ${seed}
                          --data-dir ${WORK}/java-${seed}
                  OUTPUT_FILE ${WORK}/java-${seed}.jsonl ERROR_VARIABLE java_errors RESULT_VARIABLE java)
  if(NOT built_in EQUAL 0 OR NOT java EQUAL 0)
    message(FATAL_ERROR "seed ${seed}: the built-in run exited ${built_in}, the Java host ${java}: ${java_errors}")
  endif()
  if(java_errors)
    message(FATAL_ERROR "seed ${seed}: the Java host wrote to standard error: ${java_errors}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/built-in-${seed}.jsonl ${WORK}/java-${seed}.jsonl
                  RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "seed ${seed}: the Java host's events differ from the built-in host's "
                        "(${WORK}/built-in-${seed}.jsonl, ${WORK}/java-${seed}.jsonl)")
  endif()
  file(STRINGS ${WORK}/java-${seed}.jsonl won REGEX "\"name\":\"WinPanel\",\"op\":\"show\"")
  if(NOT won)
    message(FATAL_ERROR "seed ${seed}: the demo did not reach the win panel")
  endif()
endforeach()
