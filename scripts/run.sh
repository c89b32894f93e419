#!/usr/bin/env bash
# Builds the program and starts it with the given arguments.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$root/build" >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target vortan3d >/dev/null
exec "$root/build/src/app/vortan3d" "$@"
