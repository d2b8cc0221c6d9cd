#pragma once
// How an interview in ftb-host ended, as a program that started ftb-host reads it: one JSON
// object (--result json) and the exit code, which say the same.
#include <string>

namespace ftb::host {

// Exit codes of an interview (the usage error is kExitUsage, 2).
enum InterviewExitCode {
    kLeftAndSaved = 0,    // the interview left the module (1131); the return is saved
    kNotStarted = 1,      // no interview ran: module, return or key source failed; nothing saved
    kClosedAndSaved = 3,  // the claimant closed the interview (1132); the return is saved
    kNotSaved = 4,        // the interview ran, but FreeDLLResources could not save the return
};

struct InterviewResult {
    bool started = false;    // RunFTBModule returned
    int message = 0;         // 1131, 1132, or 0 when the interview did not run
    int exitScreen = 0;      // GetFailedScreenIndex
    bool saved = false;      // FreeDLLResources returned 1
    std::string reason;      // why the return was not saved; empty when it was
    bool newReturn = false;  // the return did not exist and was made empty first
};

// {"started": .., "message": "leave"|"close"|null, "exit_screen": N, "saved": ..,
//  "reason": "..."|null, "new_return": ..} on one line.
std::string ResultJson(const InterviewResult& result);

// The exit code that says what the JSON says.
int ResultExitCode(const InterviewResult& result);

}  // namespace ftb::host
