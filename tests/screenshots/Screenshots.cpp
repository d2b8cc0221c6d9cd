// Writes a picture of every question screen the module has, as the interview frame shows it:
// ftb_screenshots FOLDER writes NNNN.png (the screen at its design size, 630 x 482),
// NNNN-125.png (the screen rebuilt at 1.25 times that size) and NNNN-frame.png (the whole frame
// at its design size) for each screen number, and the help viewer's pictures (HelpShots.h).
// Run it offscreen and look at the pictures after changing a screen's texts or layout.
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <cstdio>
#include <exception>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "HelpShots.h"
#include "interview/Catalogue.h"
#include "interview/Intrview.h"
#include "interview/MainWindowLink.h"
#include "platform/Help.h"
#include "dialogs/RecordingDialogs.h"
#include "screens/Registration.h"
#include "screenshots/Shots.h"

namespace {

using ftb::data::FieldStore;
using ftb::test_support::TShot;

// Stands in for the main window: it never closes and posts nothing.
class TStillWindow : public ftb::interview::TMainWindowLink {
  public:
    bool CloseQuery() override { return false; }
    void CloseHandler(QObject*) override {}
    void RequestLayout() override {}
};

void Save(QWidget& widget, const std::string& path) {
    // Texts fit their height and keep to the bottom after a paint, so paint before the picture.
    (void)widget.grab();
    QApplication::processEvents();
    if (!widget.grab().save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

void Shoot(const TShot& shot, const std::string& folder) {
    FieldStore store;
    shot.answers(store);
    ftb::platform::RecordingDialogs dialogs;
    ftb::interview::TRunState run;
    ftb::interview::TScreenRegistry screens;
    ftb::screens::RegisterScreens(screens);
    ftb::platform::Help help(FTB_SOURCE_DIR "/help/FTB2002.HLP");
    TStillWindow mainWindow;

    QWidget host;
    auto* frame = new ftb::interview::TFrameWnd(
        &host, ftb::interview::TFrameServices{store, dialogs, run, screens, help, mainWindow});
    host.resize(frame->size());
    host.show();
    QApplication::processEvents();

    run.SetScreen(shot.number);
    frame->LoadScreen();
    QApplication::processEvents();
    if (frame->Screen() == nullptr)
        throw std::runtime_error("no screen for " + std::to_string(shot.number));

    const std::string name = folder + "/" + std::to_string(run.CurrentScreen);
    Save(*frame->Screen(), name + ".png");
    Save(*frame, name + "-frame.png");

    const QSize design = frame->size();
    host.resize(design * 5 / 4);
    frame->resize(design * 5 / 4);
    QApplication::processEvents();
    Save(*frame->Screen(), name + "-125.png");
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ftb_screenshots FOLDER\n");
        return 2;
    }
    try {
        for (const TShot& shot : ftb::test_support::EveryScreen()) Shoot(shot, argv[1]);
        ShootHelp(FTB_SOURCE_DIR "/tests/screenshots/HelpPictures.HLP", argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ftb_screenshots: %s\n", error.what());
        return 1;
    }
    return 0;
}
