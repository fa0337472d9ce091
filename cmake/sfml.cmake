# Finds SFML 3, or else SFML 2.5 or 2.6, and makes the one target everything
# links, hollow_sfml: SFML itself and the seam's source for its generation
# (base/sfml_compat_sfml3.cpp or base/sfml_compat_sfml2.cpp, behind
# base/sfml_compat.h). The two generations name their CMake components and
# targets differently; nothing else in the build knows which one it has.
if(TARGET hollow_sfml)
  return()
endif()
find_package(SFML 3 QUIET COMPONENTS Graphics Window Audio System)
if(SFML_FOUND)
  set(HOLLOW_SFML_LIBRARIES SFML::Graphics SFML::Window SFML::Audio SFML::System)
  set(HOLLOW_SFML_GENERATION 3)
else()
  find_package(SFML 2.5 REQUIRED COMPONENTS graphics window audio system)
  set(HOLLOW_SFML_LIBRARIES sfml-graphics sfml-window sfml-audio sfml-system)
  set(HOLLOW_SFML_GENERATION 2)
endif()
message(STATUS "SFML ${SFML_VERSION}")
get_filename_component(HOLLOW_SFML_ROOT ${CMAKE_CURRENT_LIST_DIR}/.. ABSOLUTE)
add_library(hollow_sfml_compat STATIC ${HOLLOW_SFML_ROOT}/base/sfml_compat_sfml${HOLLOW_SFML_GENERATION}.cpp)
target_include_directories(hollow_sfml_compat PUBLIC ${HOLLOW_SFML_ROOT})
target_link_libraries(hollow_sfml_compat PUBLIC ${HOLLOW_SFML_LIBRARIES})
add_library(hollow_sfml INTERFACE)
target_link_libraries(hollow_sfml INTERFACE hollow_sfml_compat)
