#pragma once
// Collects the bake's errors, each printed at once as "file:line: message" so that editors can jump to it.
#include <filesystem>
#include <mutex>
#include <ostream>
#include <set>
#include <string>

namespace baker {

class Diagnostics {
public:
    explicit Diagnostics(std::ostream& out) : out_(out) {}

    /// `line` 0 leaves the line out (a whole-file problem). A message already given is not repeated (a
    /// repeated element reports its fault once, not once per copy).
    void error(const std::filesystem::path& file, int line, const std::string& message);
    void error(const std::string& message);

    int error_count() const;

private:
    std::ostream& out_;
    mutable std::mutex mutex_;
    std::set<std::string> given_;
    int errors_ = 0;
};

} // namespace baker
