# Writes every target's direct link libraries (layer_graph.txt) and those of them its users
# see too, its public and interface links (layer_public.txt), to the build folder, and adds
# the tests that check cmake/layer_rules.cmake against that graph, against the files each
# target owns (layer_files.txt, from cmake/include_roots.cmake) and against the sources'
# #include lines.
set(graph_lines "")
set(public_lines "")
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
    set(public "")
    foreach(dep IN LISTS direct interface)
      if(dep MATCHES "-NOTFOUND$" OR dep STREQUAL "")
        continue()
      endif()
      string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" dep "${dep}")
      list(APPEND deps "${dep}")
    endforeach()
    foreach(dep IN LISTS interface)
      if(NOT dep MATCHES "-NOTFOUND$|^\\$<LINK_ONLY:" AND NOT dep STREQUAL "")
        list(APPEND public "${dep}")
      endif()
    endforeach()
    list(REMOVE_DUPLICATES deps)
    list(REMOVE_DUPLICATES public)
    string(APPEND graph_lines "${target}: ${deps}\n")
    string(APPEND public_lines "${target}: ${public}\n")
  endforeach()
endwhile()
file(WRITE "${PROJECT_BINARY_DIR}/layer_graph.txt" "${graph_lines}")
file(WRITE "${PROJECT_BINARY_DIR}/layer_public.txt" "${public_lines}")

if(BUILD_TESTING)
  set(graph_and_sources -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
      -DLINK_GRAPH=${PROJECT_BINARY_DIR}/layer_graph.txt
      -DPUBLIC_GRAPH=${PROJECT_BINARY_DIR}/layer_public.txt
      -DOWNED_FILES=${PROJECT_BINARY_DIR}/layer_files.txt)
  set(script -P ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
  add_test(NAME LayerRules.EveryRuleHolds COMMAND ${CMAKE_COMMAND} ${graph_and_sources} ${script})
  # Shown as skipped while the rules it checks are broken, as passed once they all hold.
  add_test(NAME LayerRules.PendingRules
    COMMAND ${CMAKE_COMMAND} -DPENDING=ON ${graph_and_sources} ${script})
  set_tests_properties(LayerRules.PendingRules PROPERTIES SKIP_REGULAR_EXPRESSION "LAYER RULES PENDING")

  # A breach planted in a scratch copy of the tree is caught: by the check and, where the
  # targets are apart, by the compiler. One row per breach: name | into | include | expected
  # report | compiled too.
  set(planted_breaches
    "AFeatureIncludingAnotherFeature|game/runner|game/kitchen/kitchen_run.hpp|marulo_runner does not link marulo_kitchen|ON"
    "AServiceIncludingALaterOne|game/services/platform|game/services/patcher/lumo_patcher_module.hpp|game/services/platform/[^ ]+: #include .game/services/patcher/[^ ]+: the services stand in one order|ON"
    "AHeaderIncludingAPrivateLink|game/game_setup.hpp|game/kitchen/kitchen_run.hpp|a header of marulo_game_wiring includes one of marulo_kitchen, which marulo_game_wiring links privately|OFF"
    "AnEngineTargetIncludingTheGame|engine/core|game/services/platform/language.hpp|engine_core does not link marulo_services_platform|ON")
  foreach(row IN LISTS planted_breaches)
    string(REPLACE "|" ";" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 1 into)
    list(GET fields 2 include)
    list(GET fields 3 expect)
    list(GET fields 4 compile)
    add_test(NAME LayerRules.Catches${name}
      COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${PROJECT_BINARY_DIR}
        -DSCRATCH=${PROJECT_BINARY_DIR}/layer-scratch/${name} -DINTO=${into} -DINCLUDE=${include}
        "-DEXPECT=${expect}" -DCOMPILE=${compile}
        -P ${PROJECT_SOURCE_DIR}/tests/layers/planted_breach.cmake)
  endforeach()
  add_test(NAME LayerRules.CatchesAPublicLinkNoHeaderNeeds
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${PROJECT_BINARY_DIR}
      -DSCRATCH=${PROJECT_BINARY_DIR}/layer-scratch/PublicLink
      -DPUBLIC_LINK=marulo_tooling:marulo_sound
      "-DEXPECT=marulo_tooling links marulo_sound publicly, but none of its headers includes one of it"
      -P ${PROJECT_SOURCE_DIR}/tests/layers/planted_breach.cmake)
endif()
