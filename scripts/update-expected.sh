#!/usr/bin/env bash
# Writes the driver's output of every sample scene into examples/expected/,
# which the golden-corpus test compares against. Run it after a change that is
# meant to alter what a sample prints, and commit the diff with the change.
#   scripts/update-expected.sh [build-dir]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
driver="${1:-build}/bin/tessvard"
[ -x "$driver" ] || { echo "no driver at $driver; build first" >&2; exit 2; }
mkdir -p examples/expected
rm -f examples/expected/*.json
for scene in examples/scenes/*.json; do
  name="$(basename "$scene")"
  # The options must match the golden-corpus test's.
  if ! "$driver" --catalogue examples/catalogue --scene "$scene" --json --front-view \
      > "examples/expected/$name"; then
    echo "$name: the driver failed; fix that first" >&2
    exit 1
  fi
done
echo "wrote $(ls examples/expected/*.json | wc -l) expected outputs"
