// Where the tools take the key source from: the order of the ways, what a descriptor gives (its
// first line only), the refusals, and the prompt on a terminal, which must not show what is
// typed.
#include "tools/ftbfile/KeySourceInput.h"

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "data/FileCipher.h"
#include "tools/ftbfile/NumberText.h"

namespace ftb::ftbfile {
namespace {

// A pipe holding `content`, its write end closed unless `keepOpen`.
struct Pipe {
    explicit Pipe(const std::string& content, bool keepOpen = false) {
        EXPECT_EQ(::pipe(ends), 0);
        EXPECT_EQ(::write(ends[1], content.data(), content.size()),
                  static_cast<ssize_t>(content.size()));
        if (!keepOpen) CloseWriter();
    }
    ~Pipe() {
        ::close(ends[0]);
        CloseWriter();
    }
    void CloseWriter() {
        if (ends[1] >= 0) ::close(ends[1]);
        ends[1] = -1;
    }
    std::string Reader() const { return std::to_string(ends[0]); }
    std::string Rest() {
        CloseWriter();
        std::string rest;
        char c = 0;
        while (::read(ends[0], &c, 1) == 1) rest.push_back(c);
        return rest;
    }
    int ends[2] = {-1, -1};
};

std::string Refusal(const KeySourceRequest& request) {
    try {
        ReadKeySource(request);
    } catch (const EKeySourceError& error) {
        return error.what();
    }
    return "(taken)";
}

TEST(KeySourceInput, EachWayGivesTheKeySourceInWindows1252AndTheFirstWayWins) {
    KeySourceRequest request;
    EXPECT_EQ(ReadKeySource(request), std::nullopt);  // no way, no terminal
    request.terminal = true;
    request.standardInputTakenBy = "the return";
    EXPECT_EQ(ReadKeySource(request), std::nullopt);  // the terminal carries the return
    request.environment = "Zo\xC3\xAB 12";
    EXPECT_EQ(ReadKeySource(request), "Zo\xEB 12");
    Pipe pipe("345\r\nnot the key");
    request.descriptor = pipe.Reader();
    EXPECT_EQ(ReadKeySource(request), "345");
    request.descriptor.reset();
    request.text = "678";
    EXPECT_EQ(ReadKeySource(request), "678");
}

TEST(KeySourceInput, ADescriptorIsReadToTheEndOfItsFirstLineOnly) {
    // The writer keeps the pipe open: reading on would wait for ever.
    Pipe pipe("876543210\nanswers that follow", true);
    KeySourceRequest request;
    request.descriptor = pipe.Reader();
    EXPECT_EQ(ReadKeySource(request), "876543210");
    EXPECT_EQ(pipe.Rest(), "answers that follow");

    Pipe unended("12345");
    request.descriptor = unended.Reader();
    EXPECT_EQ(ReadKeySource(request), "12345");
}

TEST(KeySourceInput, WaysThatCannotGiveAKeySourceAreRefusedInPlainWords) {
    Pipe empty("\n");
    Pipe longLine(std::string(300, '7') + "\n");
    Pipe closed("1");
    const std::string closedNumber = closed.Reader();
    ::close(closed.ends[0]);  // no descriptor is made after it, so its number stays free
    closed.ends[0] = -1;
    struct Case {
        KeySourceRequest request;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {{std::string("1"), std::string("3"), {}, {}, false}, "not both"},
        {{std::string("-"), {}, {}, "the JSON", false},
         "--key - reads standard input, which the JSON takes already; use --key-fd N"},
        {{{}, std::string("three"), {}, {}, false}, "--key-fd needs the number of an open file descriptor, not \"three\""},
        {{{}, std::string("-1"), {}, {}, false}, "--key-fd needs the number of an open file descriptor"},
        {{{}, closedNumber, {}, {}, false}, "cannot read the key source from file descriptor " + closedNumber},
        {{{}, empty.Reader(), {}, {}, false}, "no key source came from file descriptor " + empty.Reader() + " (an empty line)"},
        {{{}, longLine.Reader(), {}, {}, false}, "is longer than 255 characters"},
        {{std::string(256, '1'), {}, {}, {}, false}, "the key source is longer than 255 characters"},
        {{std::string("\xE2\x9C\x93"), {}, {}, {}, false},
         "the key source holds a character that Windows-1252 cannot hold"},
    };
    for (const Case& c : cases) {
        const std::string refusal = Refusal(c.request);
        EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
    }
}

// Output of the program on the terminal's other side, until `until` appears or it ends.
std::string ReadTerminal(int master, const std::string& until, std::string& seen) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!until.empty() && seen.find(until) != std::string::npos) break;
        pollfd wait{master, POLLIN, 0};
        if (::poll(&wait, 1, 200) <= 0) continue;
        char buffer[256];
        const ssize_t got = ::read(master, buffer, sizeof buffer);
        if (got <= 0) break;  // the program ended (EIO on Linux)
        seen.append(buffer, static_cast<std::size_t>(got));
    }
    return seen;
}

// Without a way, and with --key - on a terminal, ftbfile asks; what is typed is not shown.
TEST(KeySourceInput, OnATerminalFtbfileAsksForTheKeySourceWithoutShowingIt) {
    for (const char* way : {"", "-"}) {
        SCOPED_TRACE(*way == '\0' ? "no way given" : "--key -");
        int master = -1;
        const pid_t child = ::forkpty(&master, nullptr, nullptr, nullptr);
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::unsetenv(kKeySourceVariable);
            if (*way == '\0')
                ::execl(FTB_FTBFILE, "ftbfile", "key", static_cast<char*>(nullptr));
            else
                ::execl(FTB_FTBFILE, "ftbfile", "key", "--key", way, static_cast<char*>(nullptr));
            ::_exit(127);
        }
        std::string seen;
        ReadTerminal(master, "Key source (not shown): ", seen);
        ASSERT_NE(seen.find("Key source (not shown): "), std::string::npos) << seen;
        const std::string typed = "876543210\n";
        ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
        ReadTerminal(master, "", seen);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ::close(master);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << seen;
        EXPECT_NE(seen.find(HexText(data::MakeFileKey("876543210"))), std::string::npos) << seen;
        EXPECT_EQ(seen.find("876543210"), std::string::npos)
            << "the typed key source was shown: " << seen;
    }
}

}  // namespace
}  // namespace ftb::ftbfile
