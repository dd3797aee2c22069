/*
 * Learns the GL renderer string from a forked child over a pipe. The constructor starts the child,
 * so it works while this process goes on; path() collects the answer within a time limit, reaps
 * the child and passes the string to choose_drawing_path. That uses the answer up, so path() is to
 * be asked once and its result kept. The destructor ends a child nobody asked about.
 */
#include "drawing_path_probe.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>

#include "engine/base/log.h"

namespace desktop {
namespace {

constexpr unsigned kGlRenderer = 0x1F01; // GL_RENDERER
constexpr int kAnswerWithinMs = 3000;
// POSIX writes up to 512 bytes to a pipe in one piece.
constexpr size_t kMaxAnswer = 512;

/// The child's whole life: a hidden GL window, its renderer string on `fd`, and out.
[[noreturn]] void report_gl_renderer(int fd) {
    // Stays null when SDL, the window, the context or the function lookup fails; the exit status
    // then tells the parent.
    const char* name = nullptr;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        SDL_Window* w = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = w ? SDL_GL_CreateContext(w) : nullptr;
        using GetString = const unsigned char* (*)(unsigned);
        auto get = context ? reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")) : nullptr;
        if (get) name = reinterpret_cast<const char*>(get(kGlRenderer));
    }
    if (name) {
        const size_t n = std::min(std::strlen(name), kMaxAnswer);
        if (write(fd, name, n) != static_cast<ssize_t>(n)) _exit(1);
    }
    // _exit also skips exit handlers and buffered output copied from the parent, which would
    // otherwise run or be written twice.
    _exit(name ? 0 : 1); // no clean-up: nothing of this process outlives it
}

} // namespace

bool has_gpu_device() {
    // With `ec` a missing /dev/dri is an empty range rather than an exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("render", 0) == 0 ||
            entry.path().filename().string().rfind("card", 0) == 0)
            return true;
    return std::filesystem::exists("/dev/nvidiactl", ec);
}

DrawingPathProbe::DrawingPathProbe(RendererRequest request) : request_(request) {
    if (request_ != RendererRequest::Automatic || !has_gpu_device()) return;
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
        close(fds[0]);
        // Does not return, so what follows runs in the parent alone.
        report_gl_renderer(fds[1]);
    }
    // The parent's copy of the write end must go, or read would never report the end of the pipe
    // once the child exits.
    close(fds[1]);
    if (pid_ < 0) {
        close(fds[0]);
        return;
    }
    fd_ = fds[0];
}

DrawingPathProbe::~DrawingPathProbe() {
    if (fd_ >= 0) close(fd_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

std::optional<std::string> DrawingPathProbe::child_answer() {
    if (fd_ < 0) return std::nullopt;
    std::string answer;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWithinMs);
    bool ended = false;
    while (!ended && answer.size() < kMaxAnswer) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd p{fd_, POLLIN, 0};
        // The deadline covers all rounds together, so a child sending a byte at a time gets no
        // more than 3000 ms.
        if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
        char buffer[256];
        const ssize_t n = read(fd_, buffer, sizeof buffer);
        if (n <= 0)
            ended = n == 0;
        else
            answer.append(buffer, static_cast<size_t>(n));
        if (n < 0) break;
    }
    close(fd_);
    fd_ = -1;
    int status = 0;
    // A child that has not ended may hang in its driver; killing it first keeps waitpid from
    // blocking.
    if (!ended) kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (!ended) engine::log("drawing path: the GL check gave no answer in %d ms", kAnswerWithinMs);
    // The text counts when the child closed the pipe and exited with 0; otherwise the caller sees
    // no renderer and takes software.
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return answer;
}

DrawingPath DrawingPathProbe::path() {
    if (request_ != RendererRequest::Automatic) {
        DrawingPath path = choose_drawing_path(request_, std::nullopt);
        engine::log("drawing path: %s (--renderer)", drawing_path_name(path));
        return path;
    }
    // Both are also -1 after a failed pipe or fork, so the device is checked again to log the true
    // reason; with a device present, child_answer returns none at once.
    if (fd_ < 0 && pid_ < 0 && !has_gpu_device()) {
        engine::log("drawing path: software (no GPU device)");
        return DrawingPath::Software;
    }
    const std::optional<std::string> gl = child_answer();
    const DrawingPath path = choose_drawing_path(request_, gl);
    engine::log("drawing path: %s (GL renderer: %s)", drawing_path_name(path), gl ? gl->c_str() : "none");
    return path;
}

} // namespace desktop
