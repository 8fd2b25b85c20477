# Shared by the CI stage scripts: the build options every stage uses and the stage timer.
# Sourced, not run.

# ccache when the machine has it: the sanitizer stages rebuild everything otherwise.
source scripts/ccache-options.sh

# Prints how long the stage took when the script ends, whether it passed or failed.
stage_started=$SECONDS
stage_name=$(basename "$0" .sh)
trap 'echo "== ${stage_name}: $((SECONDS - stage_started)) s"' EXIT

# Environment the CTest definitions give every test, for stages that run test binaries directly.
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
