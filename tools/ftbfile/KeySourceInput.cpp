#include "tools/ftbfile/KeySourceInput.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "data/FileSystem.h"
#include "data/Win1252.h"

namespace ftb::ftbfile {
namespace {

// The longest text a field holds; a line read is cut off a little after it.
constexpr std::size_t kMaxKeySource = 255;
constexpr std::size_t kMaxLine = kMaxKeySource + 2;

// The first line of a descriptor, without its line end; read a byte at a time so nothing after
// the line is consumed. `what` names the source in messages.
std::string ReadLine(int descriptor, const std::string& what) {
    std::string line;
    for (;;) {
        char c = 0;
        const ssize_t got = ::read(descriptor, &c, 1);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0)
            throw EKeySourceError("cannot read the key source from " + what + ": " +
                                  data::ReasonOf(errno));
        if (got == 0 || c == '\n') break;
        if (line.size() == kMaxLine)
            throw EKeySourceError("the key source from " + what + " is longer than 255 characters");
        line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) throw EKeySourceError("no key source came from " + what + " (an empty line)");
    return line;
}

int DescriptorNumber(const std::string& text) {
    char* end = nullptr;
    errno = 0;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || errno != 0 || number < 0 || number > 65535)
        throw EKeySourceError("--key-fd needs the number of an open file descriptor, not \"" +
                              text + "\"");
    return static_cast<int>(number);
}

// Asks on the terminal of standard input with its echo turned off, so the key source is not
// shown; the echo comes back whatever happens.
std::string Prompt() {
    termios saved{};
    if (::tcgetattr(STDIN_FILENO, &saved) != 0)
        throw EKeySourceError("cannot ask for the key source: " + data::ReasonOf(errno));
    termios silent = saved;
    silent.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    silent.c_lflag |= ECHONL;
    // The echo is off before the question appears, so nothing typed in answer is shown.
    if (::tcsetattr(STDIN_FILENO, TCSAFLUSH, &silent) != 0)
        throw EKeySourceError("cannot turn off the terminal's echo: " + data::ReasonOf(errno));
    struct Restore {
        const termios& mode;
        ~Restore() { ::tcsetattr(STDIN_FILENO, TCSANOW, &mode); }
    } restore{saved};
    static const char kAsk[] = "Key source (not shown): ";
    [[maybe_unused]] const ssize_t asked = ::write(STDERR_FILENO, kAsk, sizeof kAsk - 1);
    return ReadLine(STDIN_FILENO, "the terminal");
}

std::string Windows1252(const std::string& utf8) {
    std::optional<std::string> text = data::Utf8ToWin1252(utf8);
    if (!text) throw EKeySourceError("the key source holds a character that Windows-1252 cannot hold");
    if (text->size() > kMaxKeySource)
        throw EKeySourceError("the key source is longer than 255 characters");
    return *text;
}

std::string StandardInput(const KeySourceRequest& request) {
    if (!request.standardInputTakenBy.empty())
        throw EKeySourceError("--key - reads standard input, which " +
                              request.standardInputTakenBy + " takes already; use --key-fd N");
    // Typed on a terminal, the key source is asked for without being shown.
    return request.terminal ? Prompt() : ReadLine(STDIN_FILENO, "standard input");
}

}  // namespace

KeySourceRequest KeySourceFromEnvironment(std::optional<std::string> text,
                                          std::optional<std::string> descriptor,
                                          std::string standardInputTakenBy) {
    // A person is asked only where the question can be seen and the answer typed: standard
    // input and standard error are both a terminal (not so in a pipeline or a test runner).
    const bool terminal = ::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1;
    KeySourceRequest request{std::move(text), std::move(descriptor), std::nullopt,
                             std::move(standardInputTakenBy), terminal};
    const char* value = std::getenv(kKeySourceVariable);
    if (value != nullptr && *value != '\0') request.environment = value;
    return request;
}

std::optional<std::string> ReadKeySource(const KeySourceRequest& request) {
    if (request.text && request.descriptor)
        throw EKeySourceError("give the key source one way: --key or --key-fd, not both");
    if (request.text)
        return Windows1252(*request.text == "-" ? StandardInput(request) : *request.text);
    if (request.descriptor) {
        const int descriptor = DescriptorNumber(*request.descriptor);
        return Windows1252(ReadLine(descriptor, "file descriptor " + *request.descriptor));
    }
    if (request.environment) return Windows1252(*request.environment);
    if (request.standardInputTakenBy.empty() && request.terminal)
        return Windows1252(Prompt());
    return std::nullopt;
}

}  // namespace ftb::ftbfile
