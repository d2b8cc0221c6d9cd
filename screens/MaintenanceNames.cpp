/*
 * Builds the name lists that maintenance screens embed in their text: each name becomes one
 * marked-up bullet line, and a placeholder line in a screen's text is swapped for the whole list.
 * The maintenance-relevant dependants come from the assessment as "index=name" lines and are
 * parsed into index and name pairs; the routing uses the indices and the screens use the names.
 */
#include "screens/MaintenanceNames.h"

#include <utility>

#include "assessment/FamilyTests.h"
#include "controls/core/NameSubstitution.h"
#include "screens/SpouseNames.h"

namespace ftb::screens {

namespace {

constexpr char kBullet = '\x95';

std::string NameLine(const std::string& name) {
    return std::string("<C10;T1>  ") + kBullet + "   " + controls::MarkupLiteral(name) + "<.>";
}

}  // namespace

std::vector<std::string> NameListLines(const data::TextList& names, bool withYou) {
    std::vector<std::string> lines;
    if (withYou) lines.push_back(NameLine("you"));
    for (const std::string& name : names) lines.push_back(NameLine(name));
    return lines;
}

std::vector<TRelevantDependant> RelevantDependants(const data::FieldStore& store,
                                                   platform::Dialogs& dialogs) {
    data::TextList lines;
    assessment::MaintenanceRelevantDependants(store, dialogs, lines);
    std::vector<TRelevantDependant> dependants;
    // Each line is "index=name".
    for (const std::string& line : lines) {
        const std::size_t equals = line.find('=');
        // Lines without '=' are skipped. The text before the first '=' must be a number, since
        // std::stoi throws otherwise, while the name after it may itself contain '='.
        if (equals == std::string::npos) continue;
        dependants.push_back({std::stoi(line.substr(0, equals)), line.substr(equals + 1)});
    }
    return dependants;
}

data::TextList SpousesAndRelevantDependants(const data::FieldStore& store,
                                            platform::Dialogs& dialogs) {
    data::TextList names = SpouseDisplayNames(store);
    // The spouses come first and the dependants follow, each group keeping its own order.
    for (TRelevantDependant& dependant : RelevantDependants(store, dialogs))
        names.push_back(std::move(dependant.name));
    return names;
}

std::vector<std::string> WithNameList(const std::vector<std::string>& lines,
                                      std::string_view placeholder, const data::TextList& names,
                                      bool withYou) {
    std::vector<std::string> result;
    for (const std::string& line : lines) {
        // Every line equal to the placeholder is replaced, so a placeholder used twice gives the
        // list twice; all other lines keep their order.
        if (line != placeholder) {
            result.push_back(line);
            continue;
        }
        for (std::string& nameLine : NameListLines(names, withYou)) result.push_back(std::move(nameLine));
    }
    return result;
}

}  // namespace ftb::screens
