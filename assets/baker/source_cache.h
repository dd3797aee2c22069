#pragma once
// Each XML file of a bake is read and parsed once, however many layouts include it.
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "baker/xml_source.h"

namespace baker {

class SourceCache {
public:
    struct Entry {
        std::unique_ptr<XmlSource> source; // null when the file could not be read or parsed
        std::string error;
        int error_line = 0;
    };

    /// The parsed file, loading it on first use.
    const Entry& get(const std::filesystem::path& path);

private:
    std::map<std::filesystem::path, Entry> entries_;
};

} // namespace baker
