#!/usr/bin/env bash
# The header rule: SDL only in the engine's sdl_* files and the desktop host; Boost only in the WebSocket client
# and the devserver; libcurl only in the HTTP client and the transfer tools; the engine never includes Classes/.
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
exit $fail
