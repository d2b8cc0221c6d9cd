// The module in a small host process of its own (tests/module/host), run as a tax-return program
// runs it: what survives of a return after whole runs, and how the process ends.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "data/FieldStore.h"
#include "data/FileCipher.h"
#include "data/PlainFormat.h"
#include "data/TaxFile.h"
#include "dialogs/RecordingDialogs.h"

namespace {

namespace stdfs = std::filesystem;
using ftb::data::FieldStore;
using ftb::data::TaxFile;

// The key every test enciphers the return with and, apart from the mistyped-key run, gives the
// host; most returns also carry it as field 1, and ReadBack reads with it.
constexpr const char* kKey = "123456";

// What one host process left behind: its exit code, whether it ended abnormally, and its merged
// output, which the tests search for "box", "free" and "clicked" lines.
struct THostRun {
    int exitCode = -1;
    bool crashed = false;
    std::string output;
};

// Reads the whole file as raw bytes with no line-ending translation; a missing file gives an empty
// string because the range from a failed stream is empty.
std::string Contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Each test gets a fresh temporary folder with the return always at R.TAX in it, so Files() can
// tell exactly which side files (R.BAK, R.BAD) the runs created.
class HostRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        path_ = Path("R.TAX");
    }

    std::string Path(const std::string& name) const {
        return temp_.filePath(QString::fromStdString(name)).toStdString();
    }

    // Only bare names are kept, so expectations are plain file names; the set makes the comparison
    // independent of the order the directory lists entries in.
    std::set<std::string> Files() const {
        std::set<std::string> names;
        for (const auto& entry : stdfs::directory_iterator(temp_.path().toStdString()))
            names.insert(entry.path().filename().string());
        return names;
    }

    // Runs the host on path_; with `controls` it clicks them and frees the module from the first
    // dialog that opens.
    THostRun Host(const std::string& key, int screen, const char* ending = "unload",
                  const QStringList& controls = {}) const {
        // The host's arguments are the module library, the return path, the key, the screen number
        // and the ending mode ("unload" or "exit"), followed by any control names to click in
        // order.
        QProcess host;
        // One merged channel keeps stdout and stderr lines in the order written, so multi-line
        // searches such as "exit screen 8001\nfree 1\n" can match across both.
        host.setProcessChannelMode(QProcess::MergedChannels);
        host.start(QString::fromLatin1(FTB_SMALL_HOST),
                   QStringList{QString::fromLatin1(FTB_MODULE_LIBRARY),
                               QString::fromStdString(path_), QString::fromStdString(key),
                               QString::number(screen), QString::fromLatin1(ending)} +
                       controls);
        THostRun run;
        // Two minutes at most; on timeout the process is killed and waited for, so exit status and
        // output come from a finished process, and the run is still returned after the failure is
        // recorded.
        if (!host.waitForFinished(120000)) {
            host.kill();
            host.waitForFinished();
            ADD_FAILURE() << "the host did not end";
        }
        // A killed or crashed host reports CrashExit, and its exit code is then not meaningful.
        run.crashed = host.exitStatus() != QProcess::NormalExit;
        run.exitCode = host.exitCode();
        run.output = host.readAll().toStdString();
        return run;
    }

    // Writes the plain bytes enciphered with kKey at path_.
    void WriteEnciphered(const std::string& plain) const {
        // Encryption works from file to file, so the plain bytes go through a scratch file, which
        // is removed afterwards so it never shows up in Files().
        const std::string input = Path("plain.in");
        std::ofstream(input, std::ios::binary) << plain;
        ftb::data::EncryptFile(ftb::data::RealFileSystem(), input, path_,
                               ftb::data::MakeFileKey(kKey));
        stdfs::remove(input);
    }

    // The answers of the return as a host with kKey reads them; the boxes the read showed.
    FieldStore ReadBack(std::vector<std::string>& boxes) const {
        // Reads with a fresh store and recording dialogs in this process, independent of the host,
        // so what the host saved is checked as a later run would see it.
        FieldStore store;
        ftb::platform::RecordingDialogs dialogs;
        TaxFile file(store, ftb::data::RealFileSystem(), dialogs);
        file.SetKeySource(kKey);
        file.Read(path_);
        // Every box text the read raised is collected; the callers expect none for a return that
        // reads cleanly.
        for (const auto& shown : dialogs.shown) boxes.push_back(shown.text);
        return store;
    }

    QTemporaryDir temp_;
    std::string path_;
};

// The plain header and one short-text record.
std::string Plain(const std::string& records) {
    // Records follow the header directly, with no count or terminator; the reader stops where the
    // bytes end or at a record it cannot accept.
    std::string header(ftb::data::kFileSignature);
    header.append(12, '\0');  // screen group, index, no history
    return header + records;
}
// One record: the tag as four bytes, low byte first, then the kind byte, a one-byte length and the
// text. Example: ShortText(1281, "27") gives tag bytes 01 05 00 00 (1281 = 0x501), the kind, 02,
// then '2' '7'.
std::string ShortText(int tag, const std::string& text) {
    std::string record;
    for (int s = 0; s < 32; s += 8) record += static_cast<char>(tag >> s);
    record += static_cast<char>(ftb::data::fkShortText);
    record += static_cast<char>(text.size());
    return record + text;
}

// In "exit" mode the host ends the process after the release instead of unloading; the exit line
// followed directly by "free 1" shows the release ran first and returned 1.
TEST_F(HostRunTest, HostThatLeavesWithExitAfterTheReleaseEndsCleanly) {
    WriteEnciphered(Plain(ShortText(1, kKey) + ShortText(5, "abc")));
    const THostRun run = Host(kKey, 8001, "exit");
    EXPECT_FALSE(run.crashed) << run.output;
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("exit screen 8001\nfree 1\n"), std::string::npos) << run.output;
}

TEST_F(HostRunTest, DamagedReturnSurvivesTwoRunsAsBad) {
    // A record with tag 0 ends the reading after field 5.
    WriteEnciphered(Plain(ShortText(1, kKey) + ShortText(5, "abc") + ShortText(0, "x") +
                          ShortText(12, "lost")));
    // The enciphered bytes are captured before any run so R.BAD can be compared with them byte for
    // byte.
    const std::string damaged = Contents(path_);
    const THostRun first = Host(kKey, 8001);
    EXPECT_NE(first.output.find("box Error: Error reading file, field tag = 0 last tag = 5\n"
                                "The file \"" + path_ + "\" was kept unchanged as \"" +
                                Path("R.BAD") + "\"."),
              std::string::npos)
        << first.output;
    // The second run reads the return the first run saved, so it must raise no box at all, and
    // R.BAD must still equal the damaged original rather than being overwritten.
    const THostRun second = Host(kKey, 8001);
    EXPECT_EQ(second.output.find("box "), std::string::npos) << second.output;
    EXPECT_EQ(Contents(Path("R.BAD")), damaged);
    // Exactly three files; a work file left behind by either run's save would make the set differ.
    EXPECT_EQ(Files(), (std::set<std::string>{"R.TAX", "R.BAK", "R.BAD"}));
}

TEST_F(HostRunTest, MistypedKeyLeavesTheReturnAsItWas) {
    WriteEnciphered(Plain(ShortText(1, kKey) + ShortText(5, "abc")));
    const std::string original = Contents(path_);
    // "111" differs from the key the return was enciphered with, so the open must fail while the
    // release still frees with 1.
    const THostRun wrong = Host("111", 8001);
    EXPECT_NE(wrong.output.find("box Error: Unable to open file - " + path_), std::string::npos)
        << wrong.output;
    EXPECT_NE(wrong.output.find("free 1"), std::string::npos) << wrong.output;
    // Unchanged bytes and no R.BAK show that the failed open led to no save or backup.
    EXPECT_EQ(Contents(path_), original);
    EXPECT_EQ(Files(), std::set<std::string>{"R.TAX"});

    // The same return then opens with the right key, and the field it held survives that run.
    const THostRun right = Host(kKey, 8001);
    EXPECT_EQ(right.output.find("box "), std::string::npos) << right.output;
    std::vector<std::string> boxes;
    EXPECT_EQ(ReadBack(boxes).GetFieldStr(5), "abc");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(HostRunTest, KeyThatOpenedTheReturnOpensItAfterTheRun) {
    const struct {
        const char* name;
        std::string records;
    } cases[] = {{"no field 1", ShortText(5, "abc")},
                 {"field 1 with other digits", ShortText(1, "999") + ShortText(5, "abc")}};
    // Neither a missing field 1 nor a field 1 that differs from the key may stop the key used at
    // the start from reopening the return after the run.
    for (const auto& c : cases) {
        WriteEnciphered(Plain(c.records));
        // Two runs, so the second one reads the file the first one saved.
        for (int run = 0; run < 2; ++run) {
            const THostRun host = Host(kKey, 8001);
            EXPECT_EQ(host.output.find("box "), std::string::npos) << c.name << host.output;
        }
        std::vector<std::string> boxes;
        EXPECT_EQ(ReadBack(boxes).GetFieldStr(5), "abc") << c.name;
        EXPECT_TRUE(boxes.empty()) << c.name;
    }
}

// A host that frees the module from a timer of its own while one of the module's dialogs is open:
// the dialog closes without its answer being acted on and no other box shows, the answers are
// saved, the release returns 1, the host's click returns, and the library unloads.
TEST_F(HostRunTest, ReleaseWhileADialogIsOpenClosesItSavesTheAnswersAndUnloads) {
    // Each case gives the screen to show, the controls clicked in order, extra records, and the
    // beginning of the one box expected in the output.
    const struct {
        const char* what;
        int screen;
        QStringList controls;
        std::string records;
        std::string box;
    } cases[] = {
        {"a screen's box", 7813, {QStringLiteral("BtnNext")}, "",
         "box Error: Please enter a value (which may be zero) in all income and expenditure"},
        {"the frame's box", 7827, {QStringLiteral("BtnPrev")}, ShortText(1281, "27"),
         "box Information: For data integrity reasons the previous button has been disabled."},
        {"the main window's box", 7853, {QStringLiteral("BtnCancel")}, "",
         "box Warning: You must complete this section before saving."},
        {"the save dialog", 7803, {QStringLiteral("SaveBtn")}, "", "box Save File: \n"},
        {"a box with the notes window open", 7813,
         {QStringLiteral("NotesBtn"), QStringLiteral("BtnNext")}, "",
         "box Error: Please enter a value (which may be zero)"},
    };
    for (const auto& c : cases) {
        // The same checks run for all five cases, so every failure is labelled with the case.
        SCOPED_TRACE(c.what);
        // R.TAX is rewritten for each case, so a previous case's save never carries over.
        WriteEnciphered(Plain(ShortText(1, kKey) + ShortText(5, "abc") + c.records));
        const THostRun run = Host(kKey, c.screen, "unload", c.controls);
        EXPECT_FALSE(run.crashed) << run.output;
        EXPECT_EQ(run.exitCode, 0) << run.output;
        EXPECT_NE(run.output.find(c.box), std::string::npos) << run.output;
        // The first and last "box " positions coincide only when exactly one box appeared; the
        // previous check already requires at least one.
        EXPECT_EQ(run.output.find("box "), run.output.rfind("box ")) << run.output;
        EXPECT_NE(run.output.find("free in dialog 1\n"), std::string::npos) << run.output;
        // The last control is the one whose click opened the box; in the notes case the first
        // click only opens the notes window.
        EXPECT_NE(run.output.find("clicked " + c.controls.back().toStdString() + "\n"),
                  std::string::npos)
            << run.output;
        EXPECT_NE(run.output.find("free 1\n"), std::string::npos) << run.output;

        std::vector<std::string> boxes;
        const FieldStore saved = ReadBack(boxes);
        EXPECT_EQ(saved.GetFieldStr(5), "abc");
        // Field 1300 is not among the written records, so its value proves the file was saved
        // during the release.
        EXPECT_EQ(saved.GetFieldStr(1300), "EI");  // written by the release's save
        EXPECT_TRUE(boxes.empty());
        // The backup left by the release's save is removed so every case starts from the same
        // folder contents.
        stdfs::remove(Path("R.BAK"));
    }
}

}  // namespace
