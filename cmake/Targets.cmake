# Compiler settings for every target, and the shape of a folder's library.

set(VANTOR_SANITIZE "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
option(VANTOR_WERROR "Treat warnings as errors" OFF)

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_VISIBILITY_INLINES_HIDDEN ON)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# Step quantisation and the NaN that ends the response curve rely on plain IEEE arithmetic:
# no fused multiply-add, and never -ffast-math.
add_compile_options(-Wall -Wextra -ffp-contract=off $<$<BOOL:${VANTOR_WERROR}>:-Werror>)
include_directories(${PROJECT_SOURCE_DIR})

if(VANTOR_SANITIZE)
  add_compile_options(-fsanitize=${VANTOR_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
  add_link_options(-fsanitize=${VANTOR_SANITIZE})
endif()

# VANTOR_SYSTEM names the subfolder that holds whatever differs between the two systems.
if(WIN32)
  set(VANTOR_SYSTEM win32)
  add_compile_definitions(UNICODE _UNICODE NOMINMAX)
  add_link_options(-static)
  enable_language(RC)
else()
  set(VANTOR_SYSTEM linux)
endif()

find_package(Threads REQUIRED)

# vantor_library(<name> SOURCES <files> [USES <libraries>]) makes the static library vantor_<name>.
function(vantor_library name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;USES")
  add_library(vantor_${name} STATIC ${arg_SOURCES})
  target_link_libraries(vantor_${name} PUBLIC ${arg_USES})
endfunction()
