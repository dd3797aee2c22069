#!/usr/bin/env bash
# The lookup rule: the client looks a layout's widgets up by name only through its panel's names table
# (`widget<Type>("Name")`), so that the bake can hold the layouts to what the code finds. A name written in the
# code and searched for in the tree some other way is refused here.
set -u
root="$1"
pattern='(find_as<[^>]*>|(^|[^_A-Za-z0-9.])find|child_by_name)\("'
if grep -rnE "$pattern" "$root/Classes" --include='*.h' --include='*.cpp' >&2; then
    echo "a widget name is looked up past its panel's names table: use widget<Type>(\"Name\") and declare it" >&2
    exit 1
fi
exit 0
