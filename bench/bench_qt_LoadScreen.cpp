// Loading each question screen in the interview frame at 1.25 times its design size: the frame
// creates the screen, binds its controls to the fields, scales it and shows it.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>
#include <chrono>
#include <string>

#include "assessment/Calendar.h"
#include "data/Dates.h"
#include "interview/Catalogue.h"
#include "interview/Intrview.h"
#include "interview/MainWindowLink.h"
#include "platform/Help.h"
#include "dialogs/RecordingDialogs.h"
#include "screens/Registration.h"

namespace {

using namespace ftb;

// Stands in for the main window: it never closes and posts nothing.
class TStillWindow : public interview::TMainWindowLink {
  public:
    bool CloseQuery() override { return false; }
    void CloseHandler(QObject*) override {}
    void RequestLayout() override {}
};

struct FrameFixture {
    data::FieldStore store;
    platform::RecordingDialogs dialogs;
    interview::TRunState run;
    interview::TScreenRegistry screens;
    platform::Help help{""};
    TStillWindow mainWindow;
    QWidget host;
    interview::TFrameWnd* frame;

    FrameFixture()
        : frame(new interview::TFrameWnd(
              &host, interview::TFrameServices{store, dialogs, run, screens, help, mainWindow})) {
        screens::RegisterScreens(screens);
        host.resize(frame->size() * 5 / 4);
        host.show();
        QApplication::processEvents();
        frame->resize(frame->size() * 5 / 4);
        QApplication::processEvents();
    }
};

void BM_LoadScreen(benchmark::State& state) {
    const int number = static_cast<int>(state.range(0));
    FrameFixture fixture;
    if (number == 7858) {
        // Nothing to report: the screen stays at 58.
        fixture.store.SetFieldStr(1269, "0");
        fixture.store.SetFieldChecked(1265);
    } else if (number == 7859) {
        // No marital status table and no payer list: two findings to list.
        fixture.store.SetFieldStr(1269, "1");
    }
    fixture.run.SetScreen(number);
    for (auto _ : state) {
        fixture.frame->LoadScreen();
        QApplication::processEvents();
    }
    if (fixture.frame->Screen() == nullptr || fixture.run.CurrentScreen != number)
        state.SkipWithError("the screen was not shown");
    const double scale = static_cast<double>(fixture.frame->ScaleM()) / fixture.frame->ScaleD();
    if (scale < 1.24 || scale > 1.26) state.SkipWithError("the frame is not at about 1.25");
    state.counters["scale"] = scale;
}
BENCHMARK(BM_LoadScreen)
    ->Arg(7803)
    ->Arg(7804)
    ->Arg(7805)
    ->Arg(7806)
    ->Arg(7807)
    ->Arg(7808)
    ->Arg(7849)
    ->Arg(7858)
    ->Arg(7859)
    ->Unit(benchmark::kMicrosecond);

// Screen 7833 showing a dependant's change table of N rows: absences and their ends a day
// apart, which the processing on show keeps as they are. A real claim has a few rows; tens are
// a long history, thousands what a loaded return may hold.
void BM_LoadChangesScreen(benchmark::State& state) {
    const int rows = static_cast<int>(state.range(0));
    FrameFixture fixture;
    constexpr int kDependants = 22;
    data::FieldStore& store = fixture.store;
    store.SetFieldStr(1280, "0");
    store.OpenWorksheetList(kDependants);
    store.SetFieldStr(711, "Max");
    store.SetFieldStr(713, "03/04/1995");
    store.SetFieldVal(727, 100);
    for (const int field : {728, 730, 731, 1104}) store.SetFieldVal(field, 1);
    store.SetFieldVal(715, 2);
    const assessment::OffOn& absence = assessment::kEventPairs[assessment::ciAbsentWithoutConsent];
    data::TextList cells;
    for (int row = 0; row < rows; ++row) {
        cells.push_back(data::FormatDate(assessment::kYearStart + std::chrono::days{1 + row}));
        cells.push_back(row % 2 == 0 ? absence.on : absence.off);
        cells.push_back("100");
    }
    store.SetFieldLst(732, cells);
    store.StoreWorksheet(kDependants, 1);
    store.ResetPerWorksheetFields();
    fixture.run.SetScreen(7833);
    for (auto _ : state) {
        fixture.frame->LoadScreen();
        QApplication::processEvents();
    }
    if (fixture.frame->Screen() == nullptr || fixture.run.CurrentScreen != 7833)
        state.SkipWithError("the screen was not shown");
    if (!fixture.dialogs.shown.empty()) state.SkipWithError("the table was not consistent");
}
BENCHMARK(BM_LoadChangesScreen)->Arg(6)->Arg(60)->Arg(360)->Arg(1440)->Arg(5000)->Unit(
    benchmark::kMillisecond);

}  // namespace
