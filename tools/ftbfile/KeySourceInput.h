#pragma once
// Where the tools take the claimant's key source from. A text given on the command line can be
// read by every local user in the process list, so the tools also take it from a file
// descriptor (--key-fd N), from standard input (--key -), from the environment variable
// FTB_KEY_SOURCE (readable by the same user only), or by asking on the terminal without echo.
#include <optional>
#include <stdexcept>
#include <string>

namespace ftb::ftbfile {

// The environment variable that holds a key source.
inline constexpr const char* kKeySourceVariable = "FTB_KEY_SOURCE";

// A key source that could not be taken as the command line asked (a usage error).
class EKeySourceError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// What the command line and the environment say about the key source.
struct KeySourceRequest {
    std::optional<std::string> text;         // --key TEXT as given (UTF-8); "-": standard input
    std::optional<std::string> descriptor;   // --key-fd N as given
    std::optional<std::string> environment;  // the value of FTB_KEY_SOURCE, when set
    // Why standard input is not free for the key (it carries a return or JSON); empty when free.
    std::string standardInputTakenBy;
    bool terminal = false;  // standard input and error are a terminal: a person may be asked
};

// The request of this process: `text` and `descriptor` from the caller, FTB_KEY_SOURCE (when
// not empty) and whether standard input and standard error are a terminal.
KeySourceRequest KeySourceFromEnvironment(std::optional<std::string> text,
                                          std::optional<std::string> descriptor,
                                          std::string standardInputTakenBy = {});

// The key source as the Windows-1252 text field 1 holds, from the first way the request names:
// --key TEXT, --key - (asked for without echo when `terminal`), --key-fd N, FTB_KEY_SOURCE, else
// asked for without echo when `terminal` and standard input is free. Nothing when no way gives
// one. A descriptor or standard input is read up to the end of its first line, so a writer may
// keep it open. EKeySourceError for a way that fails (both options, a closed descriptor, an
// empty line, a text of more than 255 characters or one that Windows-1252 cannot hold).
std::optional<std::string> ReadKeySource(const KeySourceRequest& request);

}  // namespace ftb::ftbfile
