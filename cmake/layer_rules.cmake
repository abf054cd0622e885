# The layers the build keeps apart, as data: one row per rule, read by check_layers.cmake.
# A row is  kind | from | forbidden | reason
#   link     from: target names; forbidden: targets that none of them may reach through its
#            link libraries, directly or through others. In both, a trailing * matches any
#            ending.
#   include  from: source folders; forbidden: regular expressions on the text of an
#            #include line, none of which any file under those folders may match.
# Several names or patterns in one field are separated by commas (a pattern cannot use | or
# a comma). A layer added later is a row more here.
#
# Besides these rows the check holds every #include line to the link graph, whatever the
# folders: a file includes headers of its own target, of the targets it links and of those
# they link publicly (the compiler finds no other: each target's headers sit in its own
# include root, cmake/include_roots.cmake); a library's header includes only what its users
# see too; and a public link is one that some header of the target needs.
set(MARULO_LAYER_RULES
  "link|engine_*|marulo_services*,marulo_game,marulo_content|the engine knows nothing of the game (every target of the game links its services)"
  "link|engine_tests,marulo_engine_test_support|marulo_services*,marulo_game,marulo_content|the engine's tests run on the engine alone"
  "include|engine|\"game/,\"content/|the engine knows nothing of the game"
  "include|game,content|[<\"]SDL,[<\"]curl/|the game reaches the platform through the engine"
  "link|marulo_services,marulo_services_*|marulo_shell,marulo_sound,marulo_settings,marulo_album,marulo_kitchen,marulo_launch,marulo_menu,marulo_title,marulo_tooling,marulo_parents,marulo_runner,marulo_ui,marulo_slice*,marulo_game*,marulo_content*|the services stand below every feature of the game"
  "link|marulo_services_platform|marulo_services_app,marulo_services_telemetry,marulo_services_permission,marulo_services_consent,marulo_services_patcher,marulo_services_eventpopup,marulo_services_push|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "link|marulo_services_app|marulo_services_telemetry,marulo_services_permission,marulo_services_consent,marulo_services_patcher,marulo_services_eventpopup,marulo_services_push|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "link|marulo_services_telemetry|marulo_services_permission,marulo_services_consent,marulo_services_patcher,marulo_services_eventpopup,marulo_services_push|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "link|marulo_services_permission|marulo_services_consent,marulo_services_patcher,marulo_services_eventpopup,marulo_services_push|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "link|marulo_services_consent|marulo_services_patcher,marulo_services_eventpopup,marulo_services_push|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "link|marulo_services_patcher|marulo_services_eventpopup,marulo_services_push|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "link|marulo_services_eventpopup|marulo_services_push|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services/platform|\"game/services/app/,\"game/services/telemetry/,\"game/services/permission/,\"game/services/consent/,\"game/services/patcher/,\"game/services/eventpopup/,\"game/services/push/|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services/app|\"game/services/telemetry/,\"game/services/permission/,\"game/services/consent/,\"game/services/patcher/,\"game/services/eventpopup/,\"game/services/push/|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services/telemetry|\"game/services/permission/,\"game/services/consent/,\"game/services/patcher/,\"game/services/eventpopup/,\"game/services/push/|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services/permission|\"game/services/consent/,\"game/services/patcher/,\"game/services/eventpopup/,\"game/services/push/|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services/consent|\"game/services/patcher/,\"game/services/eventpopup/,\"game/services/push/|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services/patcher|\"game/services/eventpopup/,\"game/services/push/|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services/eventpopup|\"game/services/push/|the services stand in one order (platform, app, telemetry, permission, consent, patcher, eventpopup, push): an earlier one reaches a later one through a slot it owns"
  "include|game/services|\"game/shell/,\"game/sound/,\"game/settings/,\"game/kitchen/,\"game/launch/,\"game/menu/,\"game/title/,\"game/tooling/,\"game/parents/,\"game/runner/,\"game/ui/,\"game/slice/,\"game/album/,\"game/[a-z_]+\\.hpp,\"content/|the services name no feature, a feature hears of a change through a service's signal"
  "link|marulo_shell,marulo_sound,marulo_settings,marulo_kitchen,marulo_launch,marulo_menu,marulo_title,marulo_tooling,marulo_parents,marulo_runner,marulo_ui,marulo_slice,marulo_album|marulo_game_wiring,marulo_game,marulo_content|a feature knows neither what starts the whole game nor the content built on it"
  "include|game/shell,game/sound,game/settings,game/kitchen,game/launch,game/menu,game/title,game/tooling,game/parents,game/runner,game/ui,game/slice,game/album|\"game/[a-z_]+\\.hpp|a feature knows nothing of what starts and resets the whole game"
  "include|game|\"content/|the game's code knows nothing of the content built on it"
  "link|marulo_settings|marulo_menu|the menu opens the settings, and a language chosen there reaches the menu through the language's signal"
  "include|game/settings|\"game/menu/|the menu opens the settings, and a language chosen there reaches the menu through the language's signal"
  "link|engine_backend_headless|engine_backend_sdl,engine_backend_ffmpeg,PkgConfig::MARULO_SDL,PkgConfig::MARULO_FFMPEG|the headless backend runs without a window or a video library: whoever starts it lends the host its renderer and video decoder"
  "link|marulo_slice_cut|marulo_*,engine_backend*,engine_render,engine_physics*,engine_automation|the mesh cutter is geometry alone, below every other part of the slicing puzzle"
  "include|game/slice/cut|\"game/services/,\"game/slice/[a-z_]+\\.hpp,\"game/[a-z_]+\\.hpp,\"engine/backend/,\"engine/render/|the mesh cutter is geometry alone, below every other part of the slicing puzzle"
)

# Rules the tree does not keep yet, each with the work that will make it hold. The check
# reports them as skipped, never as passed.
set(MARULO_PENDING_LAYER_RULES
)
