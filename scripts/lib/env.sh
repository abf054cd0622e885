# Sourced by the scripts (not run): the settings every build and test run shares.
#
# MARULO_JOBS   how many compilers and test processes run at once (default: every core)
#
# The compiler cache is shared by every clone of the repository on this machine: paths
# below the clone's root are hashed relative to it (CCACHE_BASEDIR), and the build folder's
# own path is left out of the hash (CCACHE_NOHASHDIR), so a second clone compiles little.
# Nothing of the clone's path is compiled in: tests and tools find the source tree and the
# build folder at run time.

marulo_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"

jobs="${MARULO_JOBS:-$(nproc)}"
if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "MARULO_JOBS must be a whole number above 0, not '$jobs'" >&2
  exit 2
fi
export MARULO_JOBS="$jobs"

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$marulo_root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
