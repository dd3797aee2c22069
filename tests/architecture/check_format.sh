#!/usr/bin/env bash
# Every C++ source of the tree is formatted as .clang-format says; a file that differs fails with its name.
set -u
root="$1"
format="${CLANG_FORMAT:-clang-format}"
command -v "$format" >/dev/null || { echo "clang-format is not installed (deps/debian-packages.txt lists it)" >&2; exit 1; }
cd "$root" || exit 1
fail=0
while IFS= read -r -d '' file; do
    if ! "$format" --style=file --dry-run -Werror "$file" >/dev/null 2>&1; then
        echo "$file: differs from .clang-format (run: clang-format -i $file)" >&2
        fail=1
    fi
done < <(find Classes engine desktop devserver assets/baker tools tests bench fuzz \
              \( -name '*.cpp' -o -name '*.h' \) -not -path '*/fixtures/*' -print0)
exit $fail
