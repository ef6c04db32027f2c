# The game hosted by Java: the JNI area of the engine, the game as a shared library
# (app/jni) and the Java host library (java/). On when a JDK is found.
find_package(Java 11 COMPONENTS Development QUIET)
if(Java_JAVAC_EXECUTABLE AND NOT DEFINED ENV{JAVA_HOME} AND NOT JAVA_HOME)
  # The JNI headers of the JDK whose javac builds the jar, not of another one installed.
  file(REAL_PATH ${Java_JAVAC_EXECUTABLE} javac)
  get_filename_component(JAVA_HOME ${javac} DIRECTORY)
  get_filename_component(JAVA_HOME ${JAVA_HOME} DIRECTORY)
endif()
find_package(JNI QUIET)
set(fw_jni_default OFF)
if(Java_FOUND AND JNI_FOUND)
  set(fw_jni_default ON)
endif()
option(FAREWAY_JNI "Build the game as a library for a Java host" ${fw_jni_default})

set(FW_HAVE_JNI OFF)
if(FAREWAY_JNI)
  if(NOT Java_FOUND OR NOT JNI_FOUND)
    message(FATAL_ERROR "FAREWAY_JNI needs a JDK (Debian: default-jdk-headless)")
  endif()
  include(UseJava)
  # Only the headers: inside a JVM (or on Android) the library must not link one.
  add_library(fw_jni_headers INTERFACE)
  target_include_directories(fw_jni_headers SYSTEM INTERFACE ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})
  fw_engine_area(jni DEPS host PUBLIC_LIBS fw_jni_headers)
  set(FW_HAVE_JNI ON)
else()
  list(APPEND FW_LAYERS "jni:host")  # still checked, never built
endif()
