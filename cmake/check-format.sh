#!/usr/bin/env bash
# Fails, naming each file, when clang-format (with the repository's
# .clang-format) would change a C++ source under ROOT. Build folders and the
# planted badly formatted fixture are left out.
#
# Usage: check-format.sh ROOT [CLANG_FORMAT]
set -euo pipefail
root="$(cd "${1:?usage: check-format.sh ROOT [CLANG_FORMAT]}" && pwd)"
tool="${2:-clang-format}"
command -v "$tool" >/dev/null || { echo "check-format: $tool is not installed" >&2; exit 2; }
bad=0
while IFS= read -r -d '' f; do
  if ! "$tool" --dry-run --Werror --style=file "$f" >/dev/null 2>&1; then
    echo "not formatted: ${f#"$root"/}"
    bad=$((bad + 1))
  fi
done < <(find "$root" \( -path "$root/build" -o -path "$root/.git" -o -path "$root/tests/fixtures/format-planted" \) -prune \
  -o \( -name '*.h' -o -name '*.cpp' \) -type f -print0 | sort -z)
if [ "$bad" -gt 0 ]; then
  echo "$bad file(s) differ from clang-format; run: clang-format -i FILE" >&2
  exit 1
fi
