#!/usr/bin/env bash
# The header rule: SDL only in the engine's sdl_* files and the desktop host; Boost only in the WebSocket client
# and the devserver; libcurl only in the HTTP client and the transfer tools; the engine never includes Classes/;
# the features (the screens of Classes/) never include one another, only the games include table/, every folder
# may include a game's rules/; ui/ and core/ include no feature, and only app/ and the desktop include app/.
set -u
root="$1"
fail=0
check() {
    local pattern="$1" allowed="$2" what="$3"
    while IFS= read -r file; do
        rel="${file#$root/}"
        if ! [[ "$rel" =~ $allowed ]]; then
            echo "$rel: includes $what outside where it may" >&2
            fail=1
        fi
    done < <(grep -rlE "$pattern" "$root/engine" "$root/Classes" "$root/desktop" "$root/devserver" \
                 --include='*.h' --include='*.cpp' 2>/dev/null)
}
check '#include <SDL' '^(engine/.*sdl_[a-z_]+\.(h|cpp)|desktop/.*)$' "SDL"
check '#include <boost/' '^(engine/net/websocket_client[a-z_]*\.cpp|devserver/.*)$' "Boost"
check '#include <curl/' '^(engine/net/http_client[a-z_]*\.cpp|Classes/core/tools/transfer[a-z_]*\.cpp)$' "libcurl"
if grep -rnE '#include "(app|core|ui|logon|lobby|social|shop|table|Game207|Game103)/' "$root/engine" >&2; then
    echo "the engine includes the client's code" >&2
    fail=1
fi

features=(logon account lobby social table shop Game207 Game103)
feature_of() {  # sets `feature` to the feature a path below Classes/ belongs to, or to nothing
    local top="${1%%/*}" f
    feature=""
    for f in "${features[@]}"; do [[ "$top" == "$f" ]] && feature="$f" && return; done
}
while IFS= read -r hit; do
    file="${hit%%:*}"
    rel="${file#$root/Classes/}"
    [[ "$hit" =~ \#include\ \"([^\"]+)\" ]] || continue
    included="${BASH_REMATCH[1]}"
    [[ "$included" =~ ^Game(207|103)/rules/ ]] && continue
    feature_of "$rel"
    from="$feature"
    feature_of "$included"
    to="$feature"
    from_top="${rel%%/*}"
    if [[ "$included" == app/* && "$from_top" != app ]]; then
        echo "Classes/$rel: includes $included: only app/ and the desktop include app/" >&2
        fail=1
    elif [[ -n "$to" && ( "$from_top" == ui || "$from_top" == core ) ]]; then
        echo "Classes/$rel: includes $included: $from_top/ lies below the features" >&2
        fail=1
    elif [[ -n "$from" && -n "$to" && "$from" != "$to" ]] &&
         ! [[ "$to" == table && ( "$from" == Game207 || "$from" == Game103 ) ]]; then
        echo "Classes/$rel: includes $included: the feature $from includes the feature $to" >&2
        fail=1
    fi
done < <(grep -rnE '^#include "[^"]+"' "$root/Classes" --include='*.h' --include='*.cpp' 2>/dev/null)
exit $fail
