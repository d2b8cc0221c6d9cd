// The help file reader: topics, groups of the contents, and files it cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/HelpFile.h"

namespace ftb::platform {
namespace {

namespace fs = std::filesystem;

TEST(HelpFileReader, GroupsTopicsInFileOrder) {
    // The opening line before any topic is a description and is dropped. Topic 9 comes before any
    // group line, so it falls in an untitled group. The last group has no topics and is not kept,
    // which is why three groups are expected rather than four.
    const HelpFile file = HelpFile::Parse(
        "Help topics of the module.\n"
        "# 9 A topic before any group\n"
        "Text of nine.\n"
        "#group Eligibility\r\n"
        "# 530 Are you eligible?\n"
        "You are eligible when [your income](533) allows it.\n"
        "\n"
        "# 512 Australian resident\n"
        "#group   Using the program  \n"
        "# 553 How to navigate\n"
        "Press **F1**.\n"
        "#group Nothing in it\n");
    ASSERT_EQ(file.Groups().size(), 3u);
    EXPECT_EQ(file.Groups()[0].title, "");
    EXPECT_EQ(file.Groups()[0].contexts, std::vector<int>{9});
    EXPECT_EQ(file.Groups()[1].title, "Eligibility");
    EXPECT_EQ(file.Groups()[1].contexts, (std::vector<int>{530, 512}));
    // Group titles are trimmed, and a CRLF ending on a group line is accepted.
    EXPECT_EQ(file.Groups()[2].title, "Using the program");
    EXPECT_EQ(file.Groups()[2].contexts, std::vector<int>{553});
    ASSERT_NE(file.Find(530), nullptr);
    EXPECT_EQ(file.Find(530)->group, "Eligibility");
    EXPECT_EQ(file.Find(530)->text, "You are eligible when [your income](533) allows it.");
    // The blank line after topic 530's text is not kept in it. Topic 512 is followed directly by a
    // group line, so its text is empty.
    EXPECT_EQ(file.Find(512)->text, "");
    EXPECT_EQ(file.Find(553)->text, "Press **F1**.");  // a group line ends the topic before it
    EXPECT_EQ(file.Find(9)->group, "");
    EXPECT_TRUE(file.Problem().empty());
}

TEST(HelpFileReader, ReadsOnlyWellFormedTopicLinesAndKeepsTheFirstOfARepeatedContext) {
    // Only "# ", a non-negative number small enough to parse, and a space start a topic. Every
    // other line beginning with "#" is kept as text. A repeated context ends the first topic but
    // is ignored: topic 7 keeps its first title, and "replaced?" is added to no topic.
    const HelpFile file = HelpFile::Parse(
        "# 7 Seven\n"
        "# Heading of the text\n"
        "#7 no space\n"
        "# -3 negative\n"
        "# 12x not a number\n"
        "# 99999999999 too large\n"
        "#groups is no group line\n"
        "# 7 Seven again\n"
        "replaced?\n");
    ASSERT_EQ(file.Topics().size(), 1u);
    EXPECT_EQ(file.Find(7)->title, "Seven");
    EXPECT_EQ(file.Find(7)->text,
              "# Heading of the text\n#7 no space\n# -3 negative\n# 12x not a number\n"
              "# 99999999999 too large\n#groups is no group line");
    EXPECT_EQ(file.Groups().size(), 1u);
    EXPECT_EQ(file.Groups()[0].contexts, std::vector<int>{7});
}

class HelpFileLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps concurrent test runs apart in the shared temporary folder.
        folder_ = fs::temp_directory_path() / ("ftb-helpfile-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override {
        std::error_code ignored;
        // The locked file's permissions are restored before the folder is removed. Errors are
        // ignored so that cleanup never fails a test.
        fs::permissions(folder_ / "locked.HLP", fs::perms::owner_all, ignored);
        fs::remove_all(folder_, ignored);
    }
    std::string Write(const char* name, const std::string& content) {
        const fs::path path = folder_ / name;
        // Written in binary so the content reaches the file without newline translation.
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    fs::path folder_;
};

TEST_F(HelpFileLoad, AFileItCannotUseIsNamedWithTheReason) {
    const std::string empty = Write("empty.HLP", "Only a description, no topic.\n");
    const std::string large = Write("large.HLP", "# 1 Large\n");
    // Padded to one byte over the reader's limit.
    fs::resize_file(large, HelpFile::kMaxBytes + 1);
    const std::string folder = (folder_ / "folder.HLP").string();
    fs::create_directory(folder);
    struct Case {
        std::string path;
        std::string problem;
    };
    const Case cases[] = {
        {(folder_ / "none.HLP").string(),
         "was not found. Help cannot be shown until the module is installed again."},
        {empty, "holds no help topics."},
        {large, "is too large to be a help file."},
        {folder, "is not a file."},
    };
    for (const Case& c : cases) {
        const HelpFile file = HelpFile::Load(c.path);
        EXPECT_TRUE(file.Topics().empty()) << c.path;
        // Every problem names the path first and then gives the reason.
        EXPECT_EQ(file.Problem(), "The help file " + c.path + " " + c.problem);
    }

    const std::string locked = Write("locked.HLP", "# 1 Locked\n");
    fs::permissions(locked, fs::perms::none);
    // Some users can read any file regardless of permissions, so this case is checked only when
    // reading really is refused.
    if (::access(locked.c_str(), R_OK) != 0) {  // not for a user who reads any file
        EXPECT_EQ(HelpFile::Load(locked).Problem(),
                  "The help file " + locked + " could not be read: Permission denied.");
    }

    const HelpFile good = HelpFile::Load(Write("good.HLP", "# 1 Good\nText.\n"));
    // A usable file reports an empty problem.
    EXPECT_TRUE(good.Problem().empty());
    EXPECT_EQ(good.Find(1)->text, "Text.");
}

}  // namespace
}  // namespace ftb::platform
