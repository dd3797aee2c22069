/*
 * Gives the hex digest that CMD5 computes over the text up to its first NUL.
 */
#include <cstring>

#include "core/tools/class_tools.h"

std::string class_tools::md5(const std::string& text) {
    CMD5 digest;
    digest.update(text.c_str(), std::strlen(text.c_str()));
    digest.final();
    char hex[33];
    digest.hex_digest(hex);
    return hex;
}
