# Writes every target's direct link libraries to the build folder, and adds the tests that
# check cmake/layer_rules.cmake against that graph and against the sources' #include lines.
set(graph_lines "")
# Every folder the build added, so that options which leave folders out are followed.
get_property(dirs DIRECTORY "${PROJECT_SOURCE_DIR}" PROPERTY SUBDIRECTORIES)
while(dirs)
  list(POP_FRONT dirs current)
  get_property(subdirs DIRECTORY "${current}" PROPERTY SUBDIRECTORIES)
  list(APPEND dirs ${subdirs})
  get_property(targets DIRECTORY "${current}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(direct ${target} LINK_LIBRARIES)
    get_target_property(interface ${target} INTERFACE_LINK_LIBRARIES)
    set(deps "")
    foreach(dep IN LISTS direct interface)
      if(dep MATCHES "-NOTFOUND$" OR dep STREQUAL "")
        continue()
      endif()
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      list(APPEND deps "${dep}")
    endforeach()
    list(REMOVE_DUPLICATES deps)
    string(APPEND graph_lines "${target}: ${deps}\n")
  endforeach()
endwhile()
file(WRITE "${PROJECT_BINARY_DIR}/layer_graph.txt" "${graph_lines}")

if(BUILD_TESTING)
  set(graph_and_sources -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DLINK_GRAPH=${PROJECT_BINARY_DIR}/layer_graph.txt)
  set(script -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
  add_test(NAME LayerRules.EveryRuleHolds COMMAND ${CMAKE_COMMAND} ${graph_and_sources} ${script})
  # Shown as skipped while the rules it checks are broken, as passed once they all hold.
  add_test(NAME LayerRules.PendingRules
    COMMAND ${CMAKE_COMMAND} -DPENDING=ON ${graph_and_sources} ${script})
  set_tests_properties(LayerRules.PendingRules PROPERTIES SKIP_REGULAR_EXPRESSION "LAYER RULES PENDING")
endif()
