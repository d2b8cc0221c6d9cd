#pragma once
// Every question screen the module has, each with a return whose answers show what the screen is
// about (a filled table, the current dependant, findings to list): the screens the pictures and
// the layout check show.
#include <functional>
#include <vector>

#include "data/FieldStore.h"

namespace ftb::test_support {

struct TShot {
    int number;
    std::function<void(data::FieldStore&)> answers;
};

// In catalogue groups; 7858 twice, with and without findings.
const std::vector<TShot>& EveryScreen();

}  // namespace ftb::test_support
