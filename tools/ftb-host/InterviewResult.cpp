/*
 * Turns an InterviewResult into the one-line JSON object and the exit code that a program which
 * started ftb-host reads.
 */
#include "tools/ftb-host/InterviewResult.h"

#include "include/ftbmodule.h"
#include "tools/ftbfile/Json.h"

namespace ftb::host {
namespace {

const char* Boolean(bool value) { return value ? "true" : "false"; }

std::string MessageName(int message) {
    switch (message) {
        case FTB_LEAVE_MESSAGE: return "\"leave\"";
        case FTB_CLOSE_MESSAGE: return "\"close\"";
        default: return "null";
    }
}

}  // namespace

std::string ResultJson(const InterviewResult& result) {
    // reason is written as null whenever the return was saved, even if the field holds text; only
    // an unsaved return gets the quoted reason.
    return std::string("{\"started\": ") + Boolean(result.started) +
           ", \"message\": " + MessageName(result.message) +
           ", \"exit_screen\": " + std::to_string(result.exitScreen) +
           ", \"saved\": " + Boolean(result.saved) + ", \"reason\": " +
           (result.saved ? std::string("null") : ftbfile::JsonQuote(result.reason)) +
           ", \"new_return\": " + Boolean(result.newReturn) + "}";
}

// A run that never started is also unsaved, so started is checked first and gives kNotStarted, not
// kNotSaved; a saved run with message 0 counts as left.
int ResultExitCode(const InterviewResult& result) {
    if (!result.started) return kNotStarted;
    if (!result.saved) return kNotSaved;
    return result.message == FTB_CLOSE_MESSAGE ? kClosedAndSaved : kLeftAndSaved;
}

}  // namespace ftb::host
