#pragma once
// The devserver's log would drown a benchmark's report: standard error goes to /dev/null while one runs.
#include <fcntl.h>
#include <unistd.h>

namespace devserver_bench {

class QuietLog {
public:
    QuietLog() : saved_(::dup(2)) {
        const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
        ::dup2(null, 2);
        ::close(null);
    }
    ~QuietLog() {
        ::dup2(saved_, 2);
        ::close(saved_);
    }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    int saved_;
};

} // namespace devserver_bench
