// The help window as a claimant uses it: contents, search, links, history, closing, saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "platform/Help.h"

namespace ftb::platform {
namespace {

namespace fs = std::filesystem;

// Two groups of topics that link to each other; 540 has the longest title the contents shows.
constexpr const char* kFixture =
    "Help of the tests.\n"
    "#group Your details\n"
    "# 525 Your personal details\n"
    "Enter your name as on your tax return. See [taxable income](533).\n"
    "# 533 Taxable income\n"
    "Your taxable income is on your notice of assessment.\n"
    "\n"
    "Read also about [target foreign income](537).\n"
    "#group Income\n"
    "# 537 Target foreign income\n"
    "Income from overseas that is not taxed here.\n"
    "# 540 Periods overseas you are not eligible to claim during the income year\n"
    "Nothing about it.\n";

// Each test writes the fixture as FTB2002.HLP into its own folder under the temporary directory,
// and a Help reads it from that path; the viewer and its named child widgets are then reached
// through Help.
class HelpViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id in the folder name keeps test processes that run at once from writing
        // into or removing each other's folder.
        folder_ = fs::temp_directory_path() / ("ftb-helpviewer-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        // The temporary stream is flushed and closed at the end of this statement, so the whole
        // file is on disk before Help reads it on the next line; binary mode writes the newlines
        // unchanged.
        std::ofstream(folder_ / "FTB2002.HLP", std::ios::binary) << kFixture;
        help_ = std::make_unique<Help>((folder_ / "FTB2002.HLP").string());
    }
    void TearDown() override {
        // The Help, and the viewer with it, goes before the folder it read from is removed.
        help_.reset();
        fs::remove_all(folder_);
    }
    HelpViewer& Viewer() { return *help_->Viewer(); }
    template <class T>
    T& Part(const char* name) {
        // Parts are found by object name; throwing with that name makes a missing or renamed part
        // fail the test by name instead of dereferencing null.
        T* part = Viewer().findChild<T*>(QLatin1String(name));
        if (part == nullptr) throw std::runtime_error(name);
        return *part;
    }
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // Keys go to whatever has the focus, as a real key press would, so each test also checks
        // where the focus is.
        QWidget* focus = QApplication::focusWidget();
        // A fatal assertion here ends only this helper, not the test that called it.
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }

    fs::path folder_;
    std::unique_ptr<Help> help_;
};

TEST_F(HelpViewerTest, TheContentsShowEveryTitleWholeInItsGroup) {
    help_->ShowContents();
    auto& contents = Part<QTreeWidget>("HelpContents");
    ASSERT_EQ(contents.topLevelItemCount(), 2);
    EXPECT_EQ(contents.topLevelItem(0)->text(0), QStringLiteral("Your details"));
    EXPECT_EQ(contents.topLevelItem(1)->text(0), QStringLiteral("Income"));
    ASSERT_EQ(contents.topLevelItem(1)->childCount(), 2);
    // Each title's width in its own font, added to where its row starts, must fit in the viewport;
    // the long title of 540 fails if the contents are too narrow or indented too far.
    for (QTreeWidgetItemIterator it(&contents); *it; ++it) {
        const QRect shown = contents.visualItemRect(*it);
        const int needed = QFontMetrics((*it)->font(0)).horizontalAdvance((*it)->text(0));
        EXPECT_LE(shown.left() + needed, contents.viewport()->width()) << (*it)->text(0).toStdString();
    }
    // A title chosen from the keyboard opens its topic.
    contents.setFocus();
    // The first child of the second group, Income, is topic 537.
    contents.setCurrentItem(contents.topLevelItem(1)->child(0));
    Keys(Qt::Key_Return);
    EXPECT_EQ(Viewer().CurrentTopic(), 537);
}

TEST_F(HelpViewerTest, SearchFindsTopicsByAnyWordBestFirstAndMarksTheWordsInThePage) {
    help_->ShowContents();
    struct Case {
        const char* query;
        std::vector<int> found;
        QStringList marked;  // in the page of the first topic found
    };
    // Expected results are in rank order. For "overseas", 540 has the word in its title and 537
    // only in its text. For "NOTICE income", 533 holds both words. Marked words are listed in page
    // order and spelt as the page has them, so the upper-case query marks "notice".
    const Case cases[] = {
        {"assessment", {533}, {QStringLiteral("assessment")}},
        {"NOTICE income", {533, 537, 540, 525},
         {QStringLiteral("income"), QStringLiteral("income"), QStringLiteral("notice"),
          QStringLiteral("income")}},
        {"overseas", {540, 537}, {QStringLiteral("overseas")}},
        {"nowhere", {}, {}},
    };
    auto& box = Part<QLineEdit>("HelpSearch");
    auto& results = Part<QListWidget>("HelpResults");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query);
        box.setFocus();
        box.clear();
        // Typing alone runs the search, character by character; no key confirms the query before
        // the results are read.
        QTest::keyClicks(&box, QLatin1String(c.query));
        std::vector<int> found;
        // Only enabled rows count as results, so a disabled row the list may show for no match, as
        // with "nowhere", is not counted as found.
        for (int row = 0; row < results.count(); ++row)
            if (results.item(row)->flags() & Qt::ItemIsEnabled)
                found.push_back(results.item(row)->data(Qt::UserRole).toInt());
        EXPECT_EQ(found, c.found);
        EXPECT_TRUE(results.isVisible());
        // Return in the box opens the best result; with no result nothing opens and nothing is
        // marked.
        Keys(Qt::Key_Return);
        if (!c.found.empty()) {
            EXPECT_EQ(Viewer().CurrentTopic(), c.found.front());
        }
        EXPECT_EQ(Viewer().MarkedWords(), c.marked);
    }
    // An empty search box shows the contents again and marks nothing.
    box.clear();
    EXPECT_TRUE(Part<QTreeWidget>("HelpContents").isVisible());
    EXPECT_TRUE(Viewer().MarkedWords().isEmpty());
}

TEST_F(HelpViewerTest, LinksOpenTopicsAndBackAndForwardWalkTheHistory) {
    help_->ShowTopic(525);
    auto& page = Part<QTextBrowser>("HelpPage");
    auto& back = Part<QToolButton>("HelpBack");
    auto& forward = Part<QToolButton>("HelpForward");
    EXPECT_FALSE(back.isEnabled());
    // Showing a topic gives the page the focus, so keys work on it at once.
    EXPECT_EQ(QApplication::focusWidget(), &page);
    // The first link of the page by Tab, opened by Enter; then the link of 533.
    Keys(Qt::Key_Tab);
    Keys(Qt::Key_Return);
    ASSERT_EQ(Viewer().CurrentTopic(), 533);
    // Focus goes back to the page so that Tab picks the first link of the 533 page, its link to
    // 537.
    page.setFocus();
    Keys(Qt::Key_Tab);
    Keys(Qt::Key_Return);
    ASSERT_EQ(Viewer().CurrentTopic(), 537);

    // Alt+Left goes back one topic, as the Back button does.
    Keys(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Viewer().CurrentTopic(), 533);
    QTest::mouseClick(&back, Qt::LeftButton);
    EXPECT_EQ(Viewer().CurrentTopic(), 525);
    // Back is off at the first topic of the history.
    EXPECT_FALSE(back.isEnabled());
    QTest::mouseClick(&forward, Qt::LeftButton);
    EXPECT_EQ(Viewer().CurrentTopic(), 533);
    page.setFocus();
    Keys(Qt::Key_Right, Qt::AltModifier);
    EXPECT_EQ(Viewer().CurrentTopic(), 537);
    EXPECT_FALSE(forward.isEnabled());
    // A new topic after going back drops the topics ahead.
    Keys(Qt::Key_Left, Qt::AltModifier);
    // The history is now 525, 533, 540; 537 was ahead and is dropped.
    help_->ShowTopic(540);
    EXPECT_FALSE(forward.isEnabled());
    Keys(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Viewer().CurrentTopic(), 533);
}

TEST_F(HelpViewerTest, EscapeClosesTheWindowWhichComesBackWhereItWasWithItsHistory) {
    QWidget interview;
    auto* field = new QLineEdit(&interview);
    interview.show();
    ActivateWindowOf(field);
    field->setFocus();

    help_->ShowTopic(525);
    EXPECT_TRUE(Viewer().isActiveWindow());
    // The window is moved and sized before it is closed, so reopening it can be checked against
    // these exact values.
    Viewer().setGeometry(60, 50, 900, 500);
    Keys(Qt::Key_Escape);
    EXPECT_FALSE(Viewer().isVisible());
    EXPECT_EQ(QApplication::focusWidget(), field);  // back where the claimant was

    help_->ShowTopic(533);
    EXPECT_TRUE(Viewer().isVisible());
    EXPECT_EQ(Viewer().geometry(), QRect(60, 50, 900, 500));
    // Back still reaches 525, shown before the window closed, so closing keeps the history.
    Keys(Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(Viewer().CurrentTopic(), 525);
}

TEST_F(HelpViewerTest, ShowsATopicItLacksAsAPlainPage) {
    // 999 is not in the fixture, so the viewer shows a plain text page, and printing or saving
    // that page is off.
    help_->ShowTopic(999);
    EXPECT_EQ(Viewer().PageText(), QStringLiteral("No help is available for topic 999."));
    EXPECT_FALSE(Part<QToolButton>("HelpPrint").isEnabled());
    EXPECT_FALSE(Part<QToolButton>("HelpSavePdf").isEnabled());
}

TEST_F(HelpViewerTest, SavesTheTopicAsAPdfFileOrSaysWhyNot) {
    help_->ShowTopic(533);
    const QString path = QString::fromStdString((folder_ / "topic.pdf").string());
    ASSERT_TRUE(Viewer().SaveAsPdf(path));
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Every PDF file starts with the "%PDF-" header, so five bytes show that a PDF was written,
    // not just some file.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(Viewer().StatusText(), QStringLiteral("The topic was saved as %1.").arg(path));

    // The folder "none" is never created, so saving fails; the status names the path, then a
    // reason after ": ", and no file is left behind.
    const QString nowhere = QString::fromStdString((folder_ / "none" / "topic.pdf").string());
    EXPECT_FALSE(Viewer().SaveAsPdf(nowhere));
    EXPECT_TRUE(Viewer().StatusText().startsWith(
        QStringLiteral("The topic could not be saved as %1: ").arg(nowhere)));
    EXPECT_FALSE(QFile::exists(nowhere));
}

TEST(HelpViewerFile, AnUnreadableHelpFileIsNamedInsteadOfAnEmptyWindow) {
    const fs::path folder = fs::temp_directory_path() / ("ftb-helpfolder-" + std::to_string(::getpid()));
    // A directory is made at the help file's path, so the path exists but cannot be read as a
    // file.
    fs::create_directories(folder / "FTB2002.HLP");
    Help help((folder / "FTB2002.HLP").string());
    help.ShowContents();
    EXPECT_EQ(help.Viewer()->PageText(),
              QString::fromStdString("The help file " + (folder / "FTB2002.HLP").string() +
                                     " is not a file."));
    // Search is off when there is no help text to search.
    EXPECT_FALSE(help.Viewer()->findChild<QLineEdit*>(QStringLiteral("HelpSearch"))->isEnabled());
    fs::remove_all(folder);
}

}  // namespace
}  // namespace ftb::platform
