// The help file shipped with the module: a topic for every context the screens show, links
// from every topic to topics that exist, and every topic in a group of the contents.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/HelpFile.h"

namespace ftb::platform {
namespace {

constexpr const char* kShippedHelpFile = FTB_SOURCE_DIR "/help/FTB2002.HLP";

std::vector<std::string> LinesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

TEST(ShippedHelpFile, HasATitledTopicForEveryScreenAndStepContext) {
    HelpFile file = HelpFile::Load(kShippedHelpFile);
    // The screens' help contexts and the steps of the overview screen.
    const int contexts[] = {504, 506, 511, 522, 523, 524, 525, 529, 530, 539, 542,
                            544, 545, 546, 550, 552, 555, 557, 569, 570, 571, 573,
                            574, 575, 576, 577, 579, 581, 582, 583, 584, 585};
    for (int context : contexts) {
        const HelpTopic* topic = file.Find(context);
        ASSERT_NE(topic, nullptr) << context;
        EXPECT_FALSE(topic->title.empty()) << context;
    }
}

TEST(ShippedHelpFile, EveryLinkInATopicOpensATopicThatExists) {
    const HelpFile file = HelpFile::Load(kShippedHelpFile);
    ASSERT_FALSE(file.Topics().empty());
    // A Markdown link "[words](target)"; the target of a topic link is its bare context number.
    const QRegularExpression link(QStringLiteral(R"(\]\(([^)]*)\))"));
    const QRegularExpression topicNumber(QStringLiteral("^[0-9]{1,9}$"));
    for (const auto& [context, topic] : file.Topics()) {
        int links = 0;
        for (const QRegularExpressionMatch& match :
             link.globalMatch(QString::fromLatin1(topic.text))) {
            ++links;
            const std::string target = match.captured(1).toStdString();
            if (!topicNumber.match(match.captured(1)).hasMatch()) {
                ADD_FAILURE() << "topic " << context << " links to \"" << target
                              << "\", not a topic number";
                continue;
            }
            const int number = std::stoi(target);
            EXPECT_NE(file.Find(number), nullptr)
                << "topic " << context << " links to the missing topic " << number;
            EXPECT_NE(number, context) << "topic " << context << " links to itself";
        }
        // Every topic leads on to a related one.
        EXPECT_GT(links, 0) << "topic " << context << " links to no other topic";
    }
}

TEST(ShippedHelpFile, EveryTopicIsInAGroupOfTheContentsInTheInterviewsOrder) {
    const std::vector<std::string> order = {
        "Eligibility",    "Your details",          "Spouses",
        "Marital status", "Special circumstances", "Dependants",
        "Maintenance",    "Completing the claim",  "Using the program"};
    const QRegularExpression topicLine(QStringLiteral("^# [0-9]+ .+$"));
    std::vector<std::string> groups;
    for (const std::string& line : LinesOf(kShippedHelpFile)) {
        if (line.rfind("#group ", 0) == 0) {
            groups.push_back(line.substr(7));
        } else if (topicLine.match(QString::fromLatin1(line)).hasMatch()) {
            EXPECT_FALSE(groups.empty()) << "\"" << line << "\" comes before the first group";
        }
    }
    EXPECT_EQ(groups, order);
}

}  // namespace
}  // namespace ftb::platform
