#pragma once
// Pictures of the help viewer over the help file `helpFile`: the contents, a topic and a
// search, each at scale 1 (help-NAME.png) and 1.25 (help-NAME-125.png), and the window over a
// help file that is missing (help-missing.png).
#include <string>

void ShootHelp(const std::string& helpFile, const std::string& folder);
