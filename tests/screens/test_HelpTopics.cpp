// Every help topic the interview can open exists in the shipped help file and has text: each
// screen's help context (the "&More" button and F1) and every link in every screen text. The
// set is read from the screens as the module builds them, so a new screen or a new link without
// a topic fails here.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "controls/Textlbl.h"
#include "controls/core/MarkupParser.h"
#include "interview/Catalogue.h"
#include "interview/Child.h"
#include "platform/HelpFile.h"
#include "support/ScreensFixture.h"

namespace ftb::screens::test {
namespace {

// The link numbers of a marked-up text: the parameter of every "J" command in its tags.
std::set<int> LinksOfMarkup(const std::vector<std::string>& lines) {
    std::set<int> links;
    for (const std::string& line : lines) {
        std::size_t open = line.find('<');
        while (open != std::string::npos) {
            const std::size_t close = line.find('>', open);
            if (close == std::string::npos) break;
            const std::string_view tag(line.data() + open + 1, close - open - 1);
            for (std::string_view command : controls::SplitTagCommands(tag)) {
                if (command.empty() || command[0] != 'J') continue;
                command.remove_prefix(1);
                // The label reads a link number from the first five characters.
                if (auto number = controls::ParseMarkupNumber(command, 5)) {
                    links.insert(*number);
                }
            }
            open = line.find('<', close);
        }
    }
    return links;
}

// A topic's text without the contents' group lines that an older reader leaves in it.
std::string TextWithoutGroupLines(const std::string& text) {
    std::istringstream in(text);
    std::string line;
    std::string kept;
    while (std::getline(in, line)) {
        if (line.rfind("#group", 0) == 0) continue;
        kept += line + "\n";
    }
    return kept;
}

class HelpTopics : public ScreensFixture {
  protected:
    // Where each context that the screens can open comes from, for the failure message.
    std::map<int, std::string> ContextsOfScreens() {
        // A return in which the closing screen finds nothing, so 7858 stays at its position.
        Store.SetFieldStr(1269, "0");
        Store.SetFieldChecked(1265);
        interview::TScreenContext context{Store, Dialogs, Run, Frame};
        std::map<int, std::string> origins;
        for (const interview::TScreenEntry& entry : interview::ScreenCatalogue()) {
            Run.SetScreen(entry.Number);
            std::unique_ptr<interview::TChildForm> screen =
                Screens.CreateScreen(entry.Number, context);
            if (!screen) {
                ADD_FAILURE() << "no screen for " << entry.Number;
                continue;
            }
            const std::string where = std::to_string(entry.Number);
            origins.emplace(screen->HelpContext, "help context of " + where);
            for (const auto* label : screen->findChildren<controls::TTextLbl*>()) {
                for (int link : LinksOfMarkup(label->Text())) {
                    origins.emplace(
                        link, "link in " + label->objectName().toStdString() + " of " + where);
                }
            }
        }
        return origins;
    }
};

TEST(HelpTopicLinks, AreReadFromEveryJumpCommandOfATag) {
    EXPECT_EQ(LinksOfMarkup({"<T1>Were you an <C12;J512>Australian resident<.;T1> for",
                             "<X10>Step 1<X70><C12;J530>Are you eligible?<.> and <J5>",
                             "no link in 512 or <T1> or J99 outside a tag"}),
              (std::set<int>{512, 530, 5}));
}

TEST_F(HelpTopics, EveryContextTheScreensOpenHasATopicWithText) {
    const platform::HelpFile file = platform::HelpFile::Load(FTB_SOURCE_DIR "/help/FTB2002.HLP");
    const std::map<int, std::string> origins = ContextsOfScreens();
    // The nine steps of the overview, the section screens' links and every screen's context.
    ASSERT_GE(origins.size(), 60u);
    for (const int step : {530, 523, 525, 506, 539, 544, 550, 545, 546}) {
        EXPECT_TRUE(origins.count(step)) << "step link " << step << " not found in the screens";
    }
    for (const auto& [context, origin] : origins) {
        const platform::HelpTopic* topic = file.Find(context);
        if (topic == nullptr) {
            ADD_FAILURE() << "no topic " << context << " (" << origin << ")";
            continue;
        }
        EXPECT_FALSE(topic->title.empty()) << context;
        // Real text, not a title over an empty page.
        EXPECT_GE(TextWithoutGroupLines(topic->text).size(), 200u)
            << "topic " << context << " (" << origin << ") has almost no text";
    }
    EXPECT_TRUE(Dialogs.shown.empty());
}

}  // namespace
}  // namespace ftb::screens::test
