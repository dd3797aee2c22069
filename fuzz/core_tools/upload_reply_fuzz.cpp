// The upload service's reply body.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "core/tools/upload_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const std::string word = first_reply_word(body);
    // The word stays within 255 bytes however long the body is.
    if (word.size() > 255) std::abort();
    const upload_outcome o = read_upload_reply(word);
    // Code 0 is allowed only with a text that starts with "http:". Searching backwards from
    // position 0 tests just the start, so "xhttp:" would abort.
    if (o.code == 0 && o.text.rfind("http:", 0) != 0) std::abort();
    return 0;
}
