# Finds SFML 3, or else SFML 2.5 or 2.6, and makes the one target everything
# links, hollow_sfml. The two generations name their CMake components and
# targets differently; nothing else in the build knows which one it has.
if(TARGET hollow_sfml)
  return()
endif()
find_package(SFML 3 QUIET COMPONENTS Graphics Window Audio System)
add_library(hollow_sfml INTERFACE)
if(SFML_FOUND)
  target_link_libraries(hollow_sfml INTERFACE SFML::Graphics SFML::Window SFML::Audio SFML::System)
else()
  find_package(SFML 2.5 REQUIRED COMPONENTS graphics window audio system)
  target_link_libraries(hollow_sfml INTERFACE sfml-graphics sfml-window sfml-audio sfml-system)
endif()
message(STATUS "SFML ${SFML_VERSION}")
