/*
 * Writes each error to the stream as it arrives and counts it, under one mutex so that lines from
 * several threads do not mix.
 */
#include "baker/diagnostics.h"

namespace baker {

void Diagnostics::error(const std::filesystem::path& file, int line, const std::string& message) {
    std::string text = file.string();
    if (line > 0) text += ':' + std::to_string(line);
    text += ": " + message;
    std::lock_guard lock(mutex_);
    // A repeat is neither printed nor counted; the overload without a file keeps no such record.
    if (!given_.insert(text).second) return;
    out_ << text << '\n';
    out_.flush();
    ++errors_;
}

void Diagnostics::error(const std::string& message) {
    std::lock_guard lock(mutex_);
    out_ << "wlqp-baker: " << message << '\n';
    out_.flush();
    ++errors_;
}

int Diagnostics::error_count() const {
    std::lock_guard lock(mutex_);
    return errors_;
}

} // namespace baker
