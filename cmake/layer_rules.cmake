# The layers the build keeps apart, as data: one row per rule, read by check_layers.cmake.
# A row is  kind | from | forbidden | reason
#   link     from: target names (a trailing * matches any ending); forbidden: targets that
#            none of them may reach through its link libraries, directly or through others.
#   include  from: source folders; forbidden: regular expressions on the text of an
#            #include line, none of which any file under those folders may match.
# Several names or patterns in one field are separated by commas. A layer added later (the
# game's services below its features below the content) is a row more here.
set(MARULO_LAYER_RULES
  "link|engine_*|marulo_game,marulo_content|the engine knows nothing of the game"
  "link|engine_tests,marulo_engine_test_support|marulo_game,marulo_content|the engine's tests run on the engine alone"
  "include|engine|\"game/,\"content/|the engine knows nothing of the game"
  "include|game,content|[<\"]SDL,[<\"]curl/|the game reaches the platform through the engine"
  "link|engine_backend_headless|engine_backend_sdl,engine_backend_ffmpeg,PkgConfig::MARULO_SDL,PkgConfig::MARULO_FFMPEG|the headless backend runs without a window or a video library: whoever starts it lends the host its renderer and video decoder"
)

# Rules the tree does not keep yet, each with the work that will make it hold. The check
# reports them as skipped, never as passed.
set(MARULO_PENDING_LAYER_RULES)
