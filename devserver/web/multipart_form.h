#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

/// One part of a multipart/form-data body.
struct FormPart {
    std::string name;                    ///< of its Content-Disposition
    std::optional<std::string> filename; ///< a file part
    std::string content_type;            ///< empty when the part names none
    std::string data;
};

/// The boundary of a "multipart/form-data; boundary=..." content type (quoted or not); nothing for any other.
std::optional<std::string> form_boundary(std::string_view content_type);

/// The parts of a multipart/form-data body in their order (RFC 7578): nothing when the body is not laid out as
/// one, such as a missing closing delimiter or a part without a Content-Disposition of "form-data" and a name.
std::optional<std::vector<FormPart>> parse_multipart_form(std::string_view body, std::string_view boundary);

} // namespace devserver
