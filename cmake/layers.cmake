# One static library per layer folder. A library compiles against a staged
# include tree holding only its own folder and the folders of the layers it
# uses (directly or through them), so an include that runs against the layer
# graph fails with "No such file". The platform core is staged as its headers
# alone: the folders under src/platform are layers of their own. A folder's
# `internal` subfolder holds its private headers: staged for the layer itself,
# left out of the trees of the layers above it.

set(DOWNTOWN_SOURCE_ROOT ${PROJECT_SOURCE_DIR}/src)
set(DOWNTOWN_VIEWS ${PROJECT_BINARY_DIR}/layer-views)

function(downtown_stage_folder view folder own)
  set(source ${DOWNTOWN_SOURCE_ROOT}/${folder})
  if(folder STREQUAL "platform")
    file(GLOB headers CONFIGURE_DEPENDS ${DOWNTOWN_SOURCE_ROOT}/platform/*.h)
    file(MAKE_DIRECTORY ${view}/platform)
    foreach(header ${headers})
      get_filename_component(file ${header} NAME)
      file(CREATE_LINK ${header} ${view}/platform/${file} SYMBOLIC)
    endforeach()
  elseif(own OR NOT IS_DIRECTORY ${source}/internal)
    get_filename_component(parent ${view}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${source} ${view}/${folder} SYMBOLIC)
  else()
    file(GLOB entries CONFIGURE_DEPENDS LIST_DIRECTORIES true RELATIVE ${source} ${source}/*)
    list(REMOVE_ITEM entries internal)
    file(MAKE_DIRECTORY ${view}/${folder})
    foreach(entry ${entries})
      file(CREATE_LINK ${source}/${entry} ${view}/${folder}/${entry} SYMBOLIC)
    endforeach()
  endif()
endfunction()

# downtown_layer(NAME FOLDER folder [SOURCES files...] [EXCLUDE files...]
#                [USES layers...] [LIBS public libraries...] [PRIVATE_LIBS libraries...])
# SOURCES replaces the folder's own *.cpp; EXCLUDE drops some of them.
function(downtown_layer name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER" "SOURCES;EXCLUDE;USES;LIBS;PRIVATE_LIBS")
  if(arg_SOURCES)
    set(sources ${arg_SOURCES})
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${DOWNTOWN_SOURCE_ROOT}/${arg_FOLDER}/*.cpp)
  endif()
  foreach(excluded ${arg_EXCLUDE})
    list(REMOVE_ITEM sources ${DOWNTOWN_SOURCE_ROOT}/${arg_FOLDER}/${excluded})
  endforeach()

  set(folders ${arg_FOLDER})
  foreach(layer ${arg_USES})
    get_target_property(seen ${layer} DOWNTOWN_FOLDERS)
    list(APPEND folders ${seen})
  endforeach()
  list(REMOVE_DUPLICATES folders)

  set(view ${DOWNTOWN_VIEWS}/${name})
  file(REMOVE_RECURSE ${view})
  foreach(folder ${folders})
    if(folder STREQUAL arg_FOLDER)
      downtown_stage_folder(${view} ${folder} TRUE)
    else()
      downtown_stage_folder(${view} ${folder} FALSE)
    endif()
  endforeach()

  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PRIVATE ${view})
    target_link_libraries(${name} PUBLIC ${arg_USES} ${arg_LIBS} PRIVATE ${arg_PRIVATE_LIBS})
    downtown_warnings(${name})
  else()
    # A folder of headers only, or one still waiting for its code.
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${arg_USES} ${arg_LIBS})
  endif()
  set_target_properties(${name} PROPERTIES DOWNTOWN_FOLDERS "${folders}")
endfunction()
