// A small host of the module, written only against include/ftbmodule.h as a tax-return program
// would be: it makes its application, loads the library, runs the interview on a return, waits
// for the module to leave, frees it and then either unloads it or leaves with exit() at once,
// as many hosts do. Every message box the module shows is answered with its default button and
// printed, so a test can read what the claimant was told.
//
//   ftb_small_host LIBRARY RETURN KEY SCREEN unload|exit [CONTROL...]
//
// Prints "box TITLE: TEXT" for every box, "error TEXT" when RunFTBModule throws, then
// "exit screen N" and "free N".
//
// With CONTROLs the host does not wait for the module to leave: it clicks each named button of
// the module's windows in turn, and as soon as one of the module's dialogs is open (a box, the
// save dialog) it frees the module from a timer instead of answering, as a host that ends the
// run on its own schedule does. It prints "free in dialog N" with the result and "clicked NAME"
// once each click has returned.
#include <dlfcn.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "include/ftbmodule.h"

namespace {

class Host : public QObject {
public:
    int message = 0;
    bool event(QEvent* e) override {
        if (e->type() == FTB_LEAVE_MESSAGE || e->type() == FTB_CLOSE_MESSAGE) {
            message = e->type();
            return true;
        }
        return QObject::event(e);
    }
};

class BoxAnswerer : public QObject {
public:
    // Set: the module is freed from the first dialog that opens instead of answering it.
    FtbFreeResourcesFn freeInDialog = nullptr;

    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog == nullptr || e->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(dialog);
        std::printf("box %s: %s\n", dialog->windowTitle().toUtf8().constData(),
                    box != nullptr ? box->text().toUtf8().constData() : "");
        std::fflush(stdout);
        if (freeInDialog != nullptr) {
            QTimer::singleShot(0, [release = std::exchange(freeInDialog, nullptr)] {
                std::printf("free in dialog %d\n", release());
                std::fflush(stdout);
            });
        } else if (box != nullptr) {
            QTimer::singleShot(0, box, [box] {
                if (QPushButton* button = box->defaultButton()) button->click();
                else box->accept();
            });
        }
        return false;
    }
};

// The button of that name in one of the application's windows.
QAbstractButton* FindButton(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* button = window->findChild<QAbstractButton*>(QString::fromUtf8(name)))
            return button;
    return nullptr;
}

std::string Counted(const char* text) {
    const std::size_t length = std::strlen(text);
    return std::string(1, static_cast<char>(length)) + text;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 6) {
        std::fprintf(stderr,
                     "usage: ftb_small_host LIBRARY RETURN KEY SCREEN unload|exit [CONTROL...]\n");
        return 2;
    }
    // Left for the process's end, as hosts that leave with exit() do.
    auto* application = new QApplication(argc, argv);
    BoxAnswerer answerer;
    application->installEventFilter(&answerer);

    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        std::fprintf(stderr, "dlopen: %s\n", dlerror());
        return 2;
    }
    auto check = reinterpret_cast<FtbCheckVersionFn>(dlsym(library, "CheckVersion"));
    auto run = reinterpret_cast<FtbRunModuleFn>(dlsym(library, "RunFTBModule"));
    auto failed = reinterpret_cast<FtbGetFailedScreenIndexFn>(dlsym(library, "GetFailedScreenIndex"));
    auto release = reinterpret_cast<FtbFreeResourcesFn>(dlsym(library, "FreeDLLResources"));
    if (check == nullptr || run == nullptr || failed == nullptr || release == nullptr ||
        check(FTB_MODULE_VERSION) != 0)
        return 2;

    const std::string path = Counted(argv[2]);
    const std::string key = Counted(argv[3]);
    Host host;
    try {
        run(0, reinterpret_cast<uintptr_t>(&host), reinterpret_cast<const unsigned char*>(path.data()),
            reinterpret_cast<const unsigned char*>(key.data()), std::atoi(argv[4]), 10, 10, 820, 620,
            0, 0);
        if (argc > 6) answerer.freeInDialog = release;
        for (int control = 6; control < argc; ++control) {
            QCoreApplication::processEvents();
            QAbstractButton* button = FindButton(argv[control]);
            if (button == nullptr) {
                std::printf("no button %s\n", argv[control]);
                break;
            }
            button->click();
            std::printf("clicked %s\n", argv[control]);
        }
        for (int round = 0; argc == 6 && round < 1000 && host.message == 0; ++round)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    } catch (const std::exception& error) {
        std::printf("error %s\n", error.what());
    }
    std::printf("exit screen %d\n", failed());
    std::printf("free %d\n", release());
    std::fflush(stdout);
    if (std::strcmp(argv[5], "exit") == 0) std::exit(0);
    dlclose(library);
    return 0;
}
