# The compiler launcher options of every build script: ccache when the machine has it. Paths
# below the checkout are hashed relative to it, so that a fresh clone of an already built
# commit finds its objects in the cache wherever it was cloned to. Sourced, not run.
launcher_options=()
if command -v ccache >/dev/null 2>&1; then
  launcher_options=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
  export CCACHE_BASEDIR=$PWD CCACHE_NOHASHDIR=true
fi
