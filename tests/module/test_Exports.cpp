// The module as a host sees it: the real libftbmodule.so loaded with dlopen, its four entry
// points called in the host's order, the messages it posts to the host window, the return it
// saves, and the unloading. The module shows real boxes here, so every fixture is one that
// raises none.
#include <dlfcn.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QTreeWidget>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "data/FieldStore.h"
#include "data/TaxFile.h"
#include "include/ftbmodule.h"
#include "dialogs/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

// kKey goes into field 1 of each return, to the module as its key and to the reader as key source;
// kKeptField holds an answer the module must carry through its save unchanged.
constexpr const char* kKey = "876543210";
constexpr int kKeptField = 500;

QString Latin(const char* text) { return QString::fromLatin1(text); }

// The host window: it records the messages the module posts to it.
class THost : public QObject {
public:
    // Every event type from QEvent::User up, in the order delivered.
    std::vector<int> Messages;

protected:
    // Events at or above QEvent::User are recorded and consumed; the others go on to QObject.
    bool event(QEvent* event) override {
        if (event->type() >= QEvent::User) {
            Messages.push_back(event->type());
            return true;
        }
        return QObject::event(event);
    }
};

// One load of the library, with its four entry points.
struct TModule {
    // Failures are only recorded, so callers must assert Handle themselves; an entry point not
    // found stays null.
    explicit TModule(const std::string& file) : File(file) {
        Handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (Handle == nullptr) {
            ADD_FAILURE() << "dlopen: " << dlerror();
            return;
        }
        Run = reinterpret_cast<FtbRunModuleFn>(dlsym(Handle, "RunFTBModule"));
        Check = reinterpret_cast<FtbCheckVersionFn>(dlsym(Handle, "CheckVersion"));
        Failed = reinterpret_cast<FtbGetFailedScreenIndexFn>(dlsym(Handle, "GetFailedScreenIndex"));
        Free = reinterpret_cast<FtbFreeResourcesFn>(dlsym(Handle, "FreeDLLResources"));
        if (!Run || !Check || !Failed || !Free) ADD_FAILURE() << "an entry point is missing";
    }
    // A test that stops early still closes its handle here.
    ~TModule() {
        if (Handle != nullptr) Unload();
    }

    // True when the library really left the process.
    bool Unload() {
        // dlclose only drops one reference; the RTLD_NOLOAD open finds the library only if it is
        // still resident, and that probe's own reference is dropped again so it keeps nothing
        // loaded. The result is true only when the close succeeded and the probe found nothing.
        const int closed = dlclose(Handle);
        Handle = nullptr;
        void* again = dlopen(File.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (again != nullptr) dlclose(again);
        return closed == 0 && again == nullptr;
    }

    std::string File;
    void* Handle = nullptr;
    FtbRunModuleFn Run = nullptr;
    FtbCheckVersionFn Check = nullptr;
    FtbGetFailedScreenIndexFn Failed = nullptr;
    FtbFreeResourcesFn Free = nullptr;
};

// A length byte followed by the characters, as the host passes texts.
std::string Counted(const std::string& text) { return static_cast<char>(text.size()) + text; }
// Points into the string's buffer, so the string must outlive the call; Start keeps both strings
// alive across Run.
const unsigned char* Bytes(const std::string& counted) {
    return reinterpret_cast<const unsigned char*>(counted.data());
}

// Empty when the file cannot be opened, a missing file included.
std::string Content(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll().toStdString();
}

// Three rounds so that events posted while earlier ones are handled are also delivered before the
// test looks.
void ProcessEvents() {
    for (int round = 0; round < 3; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The module's main window among the application's windows; null when there is none.
QMainWindow* ModuleWindow() {
    // Found by object name; the cast gives null for a widget of that name that is not a
    // QMainWindow.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == Latin("MainForm")) return qobject_cast<QMainWindow*>(widget);
    }
    return nullptr;
}

class ExportsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test works in its own temporary folder, and any failure the scripted dialogs report
        // becomes a test failure.
        ASSERT_TRUE(temp.isValid());
        returnPath = Path("RETURN.TAX");
        dialogs.onFailure = [](const std::string& failure) { ADD_FAILURE() << failure; };
    }

    std::string Path(const char* name) const { return temp.filePath(Latin(name)).toStdString(); }

    // A return holding one answer of its own, saved with no screen position or history.
    void WriteReturn() {
        // Only field 1 and kKeptField are set, so any other field found after a save was written
        // by the module.
        ftb::data::FieldStore store;
        store.SetFieldStr(1, kKey);
        store.SetFieldStr(kKeptField, "kept");
        ftb::data::TaxFile file(store, ftb::data::RealFileSystem(), dialogs);
        file.Save(returnPath);
    }

    struct TSaved {
        ftb::data::FieldStore store;
        std::int32_t group = 0;
        std::int32_t index = 0;
        std::vector<std::int32_t> history;
    };
    // The key source must be set before Read; position and history come from the same file object
    // afterwards.
    TSaved ReadReturn() {
        TSaved saved;
        ftb::data::TaxFile file(saved.store, ftb::data::RealFileSystem(), dialogs);
        file.SetKeySource(kKey);
        file.Read(returnPath);
        saved.group = file.ScreenGroup();
        saved.index = file.ScreenIndex();
        saved.history = file.History();
        return saved;
    }

    // The window asks for position (10, 20) and size 820 by 620; path and key live until Run
    // returns, and Run may throw.
    void Start(TModule& module, int screen, int maximised = 0, int minimised = 0) {
        const std::string path = Counted(returnPath);
        const std::string key = Counted(kKey);
        module.Run(0, reinterpret_cast<uintptr_t>(&host), Bytes(path), Bytes(key), screen, 10, 20,
                   820, 620, maximised, minimised);
    }

    QTemporaryDir temp;
    std::string returnPath;
    ftb::platform::ScriptedDialogs dialogs;
    THost host;
};

// nm lists the defined dynamic symbols with the name last on each line; comparing whole sets fails
// an extra export as surely as a missing one, and pclose returning 0 shows nm itself succeeded.
TEST(ExportsLibrary, ExportsExactlyTheFourEntryPoints) {
    FILE* pipe = popen("nm -D --defined-only '" FTB_MODULE_LIBRARY "'", "r");
    ASSERT_NE(pipe, nullptr);
    std::set<std::string> names;
    char line[512];
    while (std::fgets(line, sizeof line, pipe) != nullptr) {
        std::string entry(line);
        while (!entry.empty() && (entry.back() == '\n' || entry.back() == '\r')) entry.pop_back();
        names.insert(entry.substr(entry.find_last_of(' ') + 1));
    }
    EXPECT_EQ(pclose(pipe), 0);
    EXPECT_EQ(names, (std::set<std::string>{"CheckVersion", "FreeDLLResources",
                                            "GetFailedScreenIndex", "RunFTBModule"}));
}

// The cases show the low sixteen bits read as a signed number and compared with 1: 65537 leaves 1
// and gives 0, 65535 leaves -1 and gives 1 like 0 and -5, and 2 or 32767 give -1.
TEST(ExportsLibrary, CheckVersionReadsTheLowSixteenBits) {
    TModule module(FTB_MODULE_LIBRARY);
    ASSERT_NE(module.Handle, nullptr);
    const struct {
        int32_t version;
        int32_t result;
    } cases[] = {{1, 0}, {2, -1}, {0, 1}, {-5, 1}, {65537, 0}, {65535, 1}, {32767, -1}};
    for (const auto& c : cases) EXPECT_EQ(module.Check(c.version), c.result) << c.version;
    EXPECT_TRUE(module.Unload());
}

// GetFailedScreenIndex stays 0 while the module owns screen 7803 and no message is posted. The
// free returns 1 once saved: the kept answer survives, field 1300 holds EI, 7803 is saved as group
// 78 and index 3 with a history of just 7803, and RETURN.BAK appears beside the return.
TEST_F(ExportsTest, FullRunShowsTheFirstScreenSavesTheReturnAndUnloads) {
    WriteReturn();
    TModule module(FTB_MODULE_LIBRARY);
    ASSERT_NE(module.Handle, nullptr);
    ASSERT_EQ(module.Check(1), 0);
    EXPECT_EQ(module.Failed(), 0);

    Start(module, 7803);
    ProcessEvents();
    QMainWindow* window = ModuleWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), Latin("Ledgra 2002 - ") + QString::fromStdString(returnPath));
    auto* label = window->findChild<QLabel*>(Latin("Label1"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), Latin("7803"));
    EXPECT_EQ(module.Failed(), 0);
    EXPECT_TRUE(host.Messages.empty());

    EXPECT_EQ(module.Free(), 1);
    const TSaved saved = ReadReturn();
    EXPECT_EQ(saved.store.GetFieldStr(kKeptField), "kept");
    EXPECT_EQ(saved.store.GetFieldStr(1300), "EI");
    EXPECT_EQ(saved.group, 78);
    EXPECT_EQ(saved.index, 3);
    EXPECT_EQ(saved.history, std::vector<std::int32_t>{7803});
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("RETURN.BAK"))));

    // No MainForm window remains after the unload.
    EXPECT_TRUE(module.Unload());
    EXPECT_EQ(ModuleWindow(), nullptr);
}

// 8001 is readable from GetFailedScreenIndex as soon as Run returns, while the leave message
// reaches the host only during ProcessEvents.
TEST_F(ExportsTest, StartAtAScreenTheModuleDoesNotOwnPostsTheLeaveMessage) {
    WriteReturn();
    TModule module(FTB_MODULE_LIBRARY);
    ASSERT_NE(module.Handle, nullptr);
    Start(module, 8001);
    // Posted, not sent: the host sees it on its next event processing.
    EXPECT_TRUE(host.Messages.empty());
    EXPECT_EQ(module.Failed(), 8001);
    ProcessEvents();
    EXPECT_EQ(host.Messages, std::vector<int>{FTB_LEAVE_MESSAGE});
    EXPECT_EQ(module.Free(), 1);
    EXPECT_EQ(module.Failed(), 8001);  // still readable after the release
    EXPECT_TRUE(module.Unload());
}

// Maximised wins when both flags are set; position and size are checked only in the normal state,
// and each case uses a fresh load.
TEST_F(ExportsTest, WindowStateFollowsTheFlagsMaximisedFirst) {
    WriteReturn();
    const struct {
        int maximised;
        int minimised;
        Qt::WindowState state;
    } cases[] = {{1, 1, Qt::WindowMaximized},
                 {1, 0, Qt::WindowMaximized},
                 {0, 1, Qt::WindowMinimized},
                 {0, 0, Qt::WindowNoState}};
    for (const auto& c : cases) {
        TModule module(FTB_MODULE_LIBRARY);
        ASSERT_NE(module.Handle, nullptr);
        Start(module, 7803, c.maximised, c.minimised);
        ProcessEvents();
        QMainWindow* window = ModuleWindow();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowState(), Qt::WindowStates(c.state))
            << c.maximised << " " << c.minimised;
        if (c.state == Qt::WindowNoState) {
            EXPECT_EQ(window->pos(), QPoint(10, 20));
            EXPECT_EQ(window->size(), QSize(820, 620));
        }
        EXPECT_EQ(module.Free(), 1);
        EXPECT_TRUE(module.Unload());
    }
}

// A non-empty folder named RETURN.BAK cannot be replaced by a file, so the save fails without
// relying on permissions, which root would ignore. The first free returns 0 and leaves the
// return's bytes unchanged; once the folder is gone a second free saves the same answers and
// history.
TEST_F(ExportsTest, FailedSaveReturnsZeroAndKeepsTheAnswersForALaterRelease) {
    WriteReturn();
    TModule module(FTB_MODULE_LIBRARY);
    ASSERT_NE(module.Handle, nullptr);
    Start(module, 7803);
    ProcessEvents();

    // A folder in the backup's place makes the save fail (whoever runs the test).
    const fs::path obstruction = Path("RETURN.BAK");
    fs::create_directory(obstruction);
    std::FILE* inside = std::fopen((obstruction / "x").c_str(), "w");
    ASSERT_NE(inside, nullptr);
    std::fclose(inside);
    const std::string before = Content(returnPath);
    EXPECT_EQ(module.Free(), 0);
    EXPECT_EQ(Content(returnPath), before);  // the return is as it was

    fs::remove_all(obstruction);
    EXPECT_EQ(module.Free(), 1);
    const TSaved saved = ReadReturn();
    EXPECT_EQ(saved.store.GetFieldStr(kKeptField), "kept");
    EXPECT_EQ(saved.history, std::vector<std::int32_t>{7803});
    EXPECT_TRUE(module.Unload());
}

// Text still being typed in the Notes box is saved by the free as the single line of field 399's
// text list.
TEST_F(ExportsTest, ReleaseKeepsTheNotesBeingTyped) {
    WriteReturn();
    TModule module(FTB_MODULE_LIBRARY);
    ASSERT_NE(module.Handle, nullptr);
    Start(module, 7803);
    ProcessEvents();
    QMainWindow* window = ModuleWindow();
    ASSERT_NE(window, nullptr);
    auto* notesButton = window->findChild<QToolButton*>(Latin("NotesBtn"));
    ASSERT_NE(notesButton, nullptr);
    QTest::mouseClick(notesButton, Qt::LeftButton);
    auto* memo = window->findChild<QPlainTextEdit*>(Latin("Notes"));
    ASSERT_NE(memo, nullptr);
    QTest::keyClicks(memo, Latin("Ring the school"));

    EXPECT_EQ(module.Free(), 1);
    const TSaved saved = ReadReturn();
    ASSERT_NE(saved.store.GetFieldLst(399), nullptr);
    EXPECT_EQ(*saved.store.GetFieldLst(399), ftb::data::TextList{"Ring the school"});
    EXPECT_TRUE(module.Unload());
}

// A missing return and a 13-byte one both make Run throw with a message naming the file; no window
// stays, the free still returns 1, and it neither creates the missing file nor rewrites the short
// one.
TEST_F(ExportsTest, UnreadableReturnThrowsOutOfRunAndIsNotOverwritten) {
    const struct {
        const char* what;
        std::string content;  // nothing: no file at all
        bool exists;
    } cases[] = {{"missing", "", false}, {"not whole cipher blocks", "thirteen byte", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(returnPath);
        if (c.exists) {
            std::FILE* file = std::fopen(returnPath.c_str(), "wb");
            ASSERT_NE(file, nullptr);
            std::fwrite(c.content.data(), 1, c.content.size(), file);
            std::fclose(file);
        }
        TModule module(FTB_MODULE_LIBRARY);
        ASSERT_NE(module.Handle, nullptr);
        std::string message;
        try {
            Start(module, 7803);
            ADD_FAILURE() << "RunFTBModule returned";
        } catch (const std::exception& error) {
            message = error.what();
        }
        // Either message names the return.
        EXPECT_EQ(message, c.exists ? "Cannot read file \"" + returnPath + "\". Invalid file format"
                                    : "Cannot open file \"" + returnPath +
                                          "\". No such file or directory");
        EXPECT_EQ(ModuleWindow(), nullptr);

        EXPECT_EQ(module.Free(), 1);
        EXPECT_EQ(fs::exists(returnPath), c.exists);
        if (c.exists) {
            EXPECT_EQ(fs::file_size(returnPath), c.content.size());
        }
        EXPECT_TRUE(module.Unload());
    }
}

// The library finds its help file from its own folder: installed, in the data folder at
// FTB_HELP_FROM_LIBDIR from the library folder; in a build tree, beside it; and a library with
// neither reads no other help file (none of the source tree it was built from).
TEST_F(ExportsTest, HelpComesFromTheLibrarysOwnFolder) {
    // library is the copy's place under the temporary folder; help is relative to the copy's
    // folder, empty for a copy with none.
    struct Layout {
        const char* name;
        fs::path library;  // under the test folder
        fs::path help;     // relative to the library's folder; empty: no help file
    };
    const std::vector<Layout> layouts = {
        {"installed", "root/usr/lib/arch/libftbmodule.so.1",
         fs::path(FTB_HELP_FROM_LIBDIR) / "FTB2002.HLP"},
        {"build tree", "build/lib/libftbmodule.so.1", "FTB2002.HLP"},
        {"alone", "alone/libftbmodule.so.1", ""},
    };
    // Each copy is a separate file at its own path, so dlopen loads it afresh and it looks for
    // help from its own folder.
    WriteReturn();
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        const fs::path copy = fs::path(Path("")) / layout.library;
        fs::create_directories(copy.parent_path());
        fs::copy_file(FTB_MODULE_LIBRARY, copy);
        if (!layout.help.empty()) {
            const fs::path help = copy.parent_path() / layout.help;
            fs::create_directories(help.parent_path());
            std::FILE* file = std::fopen(help.c_str(), "w");
            ASSERT_NE(file, nullptr);
            // The topic line makes the contents tree show "Found " and the layout's name as its
            // only item, proving which file was read.
            std::fprintf(file, "# 1 Found %s\nThis topic ships with the copy.\n", layout.name);
            std::fclose(file);
        }
        TModule module(copy.string());
        ASSERT_NE(module.Handle, nullptr);
        Start(module, 7803);
        ProcessEvents();
        QMainWindow* window = ModuleWindow();
        ASSERT_NE(window, nullptr);
        QTest::mouseClick(window->findChild<QToolButton*>(Latin("HelpBtn")), Qt::LeftButton);

        // A QPointer turns null when the viewer is deleted, which the last check relies on.
        QPointer<QWidget> viewer;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == Latin("HelpViewer") && widget->isVisible()) viewer = widget;
        ASSERT_NE(viewer, nullptr);
        auto* contents = viewer->findChild<QTreeWidget*>(Latin("HelpContents"));
        ASSERT_NE(contents, nullptr);
        // A copy with no help file beside it gets an empty contents tree, not another help file.
        if (layout.help.empty()) {
            EXPECT_EQ(contents->topLevelItemCount(), 0);
        } else {
            ASSERT_EQ(contents->topLevelItemCount(), 1);
            EXPECT_EQ(contents->topLevelItem(0)->text(0),
                      QStringLiteral("Found ") + Latin(layout.name));
        }

        EXPECT_EQ(module.Free(), 1);
        EXPECT_TRUE(module.Unload());
        EXPECT_TRUE(viewer.isNull());  // the viewer went with the module
    }
}

// Unloading after the host's application has gone: nothing may call into the shut-down Qt. The
// test runs itself again as a fresh process, which ends its application before the unloading
// (a forked copy would wait for drawing threads it does not have).
TEST_F(ExportsTest, UnloadAfterTheApplicationHasGoneTouchesNoQt) {
    // Set only in the child; without it this test starts the child and judges its exit.
    constexpr const char* kChild = "FTB_EXPORTS_UNLOAD_CHILD";
    if (qEnvironmentVariableIsSet(kChild)) {
        int code = 1;
        WriteReturn();
        TModule module(FTB_MODULE_LIBRARY);
        if (module.Handle != nullptr) {
            Start(module, 7803);
            ProcessEvents();
            if (module.Free() == 1) {
                // This process's application ends here; the process leaves with _exit, so it is
                // never used again.
                QCoreApplication::instance()->~QCoreApplication();
                // Reached just after the application was destroyed in place: code 0 needs both
                // that no instance remains and that the library really left.
                if (QCoreApplication::instance() == nullptr && module.Unload()) code = 0;
            }
        }
        // _exit neither flushes streams nor runs static destructors, so output is flushed first
        // and the destroyed application is never destroyed again.
        std::fflush(nullptr);
        _exit(code);
    }
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChild), Latin("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Runs this same binary filtered to this one test; the environment variable sends it down the
    // child branch.
    child.start(QCoreApplication::applicationFilePath(),
                {Latin("--gtest_filter=ExportsTest.UnloadAfterTheApplicationHasGoneTouchesNoQt")});
    // Waits up to 120000 ms; the merged output is attached to any failed expectation.
    ASSERT_TRUE(child.waitForFinished(120000));
    const std::string output = child.readAll().toStdString();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output;
    EXPECT_EQ(child.exitCode(), 0) << output;
}

}  // namespace
