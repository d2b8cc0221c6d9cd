// Shows every question screen in the module's main window at the sizes a claimant meets (the demo
// host's 860 x 620, the header's sample host's 820 x 620, and 1, 1.1, 1.25 and 1.5 times the
// window's design size) and checks what is on the screen before anything is painted:
// - every line a marked-up text lays out lies inside the text's own box and inside the screen;
// - no control reaches past the screen's edge, and no two controls cover each other (for a
//   text, where its words stand; an opaque text also hides what lies under its box);
// - entry fields and grid rows are tall enough for their text.
// ftb_screen_fit FOLDER prints every fault found and exits 1 when there is one; it also writes a
// picture of the main window at 860 x 620 for each screen (NNNN.png). Run it with
// QT_SCALE_FACTOR=1.5 or 2 to check and look at the screens on a high-density display.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <exception>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "controls/Textlbl.h"
#include "dialogs/RecordingDialogs.h"
#include "interview/Child.h"
#include "interview/Intrview.h"
#include "module/Main.h"
#include "module/Run.h"
#include "screenshots/Shots.h"

namespace {

using ftb::controls::TTextLbl;
using ftb::test_support::TShot;

struct TWindowSize {
    const char* name;
    QSize size;  // empty: `factor` times the design size
    double factor;
};

const std::vector<TWindowSize> kSizes = {
    {"860x620", {860, 620}, 0}, {"820x620", {820, 620}, 0},  {"design", {}, 1.0},
    {"design x 1.1", {}, 1.1},  {"design x 1.25", {}, 1.25}, {"design x 1.5", {}, 1.5},
};
constexpr QSize kPictureSize{860, 620};

// Faults known and not mended yet, each as screen, size and control. Scaled by 1.1 a text of
// 10 points becomes 11 points, 15 pixels instead of 13: its words grow by 15 % while its box
// grows by 10 %, so the longest lines pass the box's right edge and a text runs into the table
// under it; by 1.5, 15 points are 20 pixels (54 %). A known fault that no longer occurs is a
// fault too, so the table cannot outlive the mend.
struct TKnownFault {
    int screen;
    const char* size;
    const char* control;
};
const std::vector<TKnownFault> kKnownFaults = {
    {7805, "design x 1.1", "TextLbl1"},         {7814, "design x 1.1", "XGrid1"},
    {7815, "design x 1.1", "TextLblYellowBox"}, {7828, "design x 1.1", "TextLbl1"},
    {7832, "design x 1.1", "TextLblTaxEditSS"}, {7844, "design x 1.1", "TextLbl1"},
    {7846, "design x 1.1", "TextLbl1"},         {7846, "design x 1.5", "TextLbl1"},
    {7851, "design x 1.1", "RichEditNames"},    {7852, "design x 1.1", "TextLbl1"},
};

QString KnownPrefix(const TKnownFault& known) {
    return QStringLiteral("%1 at %2 (").arg(known.screen).arg(QLatin1String(known.size));
}

bool IsKnown(const TKnownFault& known, const QString& fault) {
    return fault.startsWith(KnownPrefix(known)) &&
           fault.contains(QStringLiteral("): %1 ").arg(QLatin1String(known.control)));
}

QString Describe(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

void ProcessEvents() {
    for (int round = 0; round < 4; ++round) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// What a control takes up in its parent: a text, where its words stand; any other, its box.
struct TPlace {
    QWidget* control;
    std::vector<QRect> occupied;
    bool hidesItsBox;  // it paints its whole box, hiding what lies under it
};

class TFitCheck {
  public:
    TFitCheck(ftb::interview::TChildForm& screen, QString where)
        : screen_(screen), where_(std::move(where)) {}

    std::vector<QString> Faults() {
        std::map<QWidget*, std::vector<TPlace>> byParent;
        for (QObject* component : screen_.Components()) {
            auto* control = qobject_cast<QWidget*>(component);
            if (control == nullptr || !control->isVisibleTo(&screen_)) continue;
            TPlace place = Place(*control);
            CheckInsideParent(*control);
            CheckTextHeight(*control);
            byParent[control->parentWidget()].push_back(std::move(place));
        }
        for (auto& [parent, places] : byParent) CheckOverlaps(*parent, places);
        return faults_;
    }

  private:
    static bool InScrollBox(const QWidget& control, const QWidget& screen) {
        for (const QWidget* up = control.parentWidget(); up != &screen; up = up->parentWidget())
            if (qobject_cast<const QAbstractScrollArea*>(up)) return true;
        return false;
    }

    TPlace Place(QWidget& control) {
        auto* text = qobject_cast<TTextLbl*>(&control);
        if (text == nullptr) return {&control, {control.geometry()}, false};
        TPlace place{&control, {}, !text->Transparent()};
        const QRect inScreen(control.mapTo(&screen_, QPoint(0, 0)), control.size());
        bool reported = false;  // one fault a text: the first of its words out of place
        for (const QRect& run : text->TextRuns()) {
            const QRect onScreen = run.translated(inScreen.topLeft());
            if (!reported && !control.rect().contains(run)) {
                Fault(control, QStringLiteral("lays out words at %1 outside its box %2")
                                   .arg(Describe(run), Describe(control.rect())));
                reported = true;
            } else if (!reported && !InScrollBox(control, screen_) &&
                       !screen_.rect().contains(onScreen)) {
                Fault(control, QStringLiteral("lays out words at %1 outside the screen %2")
                                   .arg(Describe(onScreen), Describe(screen_.rect())));
                reported = true;
            }
            place.occupied.push_back(run.translated(control.pos()));
        }
        return place;
    }

    void CheckInsideParent(QWidget& control) {
        if (qobject_cast<TTextLbl*>(&control) || InScrollBox(control, screen_)) return;
        const QRect parent = control.parentWidget()->rect();
        if (!parent.contains(control.geometry()))
            Fault(control, QStringLiteral("at %1 reaches past its parent %2")
                               .arg(Describe(control.geometry()), Describe(parent)));
    }

    // An entry field shows a line of its font inside its frame; a grid row a line of the grid's.
    void CheckTextHeight(QWidget& control) {
        if (auto* edit = qobject_cast<QLineEdit*>(&control)) {
            const int frame =
                edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) * 2 : 0;
            const int needed = edit->fontMetrics().height() + frame;
            if (edit->height() < needed)
                Fault(control, QStringLiteral("is %1 pixels high, its text needs %2")
                                   .arg(edit->height())
                                   .arg(needed));
        } else if (auto* grid = qobject_cast<QTableWidget*>(&control)) {
            const int needed = grid->fontMetrics().height();
            for (int row = 0; row < grid->rowCount(); ++row) {
                if (grid->isRowHidden(row) || grid->rowHeight(row) >= needed) continue;
                Fault(control, QStringLiteral("row %1 is %2 pixels high, its text needs %3")
                                   .arg(row)
                                   .arg(grid->rowHeight(row))
                                   .arg(needed));
                break;
            }
        }
    }

    // Siblings in stacking order: each later one is drawn over the earlier ones.
    void CheckOverlaps(QWidget& parent, std::vector<TPlace>& places) {
        const QObjectList& order = parent.children();
        std::sort(places.begin(), places.end(), [&order](const TPlace& a, const TPlace& b) {
            return order.indexOf(a.control) < order.indexOf(b.control);
        });
        for (std::size_t upper = 0; upper < places.size(); ++upper) {
            for (std::size_t lower = 0; lower < upper; ++lower) {
                const TPlace& above = places[upper];
                const TPlace& below = places[lower];
                if (Meets(above.occupied, below.occupied) ||
                    (above.hidesItsBox && Meets({above.control->geometry()}, below.occupied))) {
                    Fault(*above.control,
                          QStringLiteral("at %1 covers %2 at %3")
                              .arg(Describe(above.control->geometry()), below.control->objectName(),
                                   Describe(below.control->geometry())));
                }
            }
        }
    }

    static bool Meets(const std::vector<QRect>& a, const std::vector<QRect>& b) {
        for (const QRect& x : a)
            for (const QRect& y : b)
                if (x.intersects(y)) return true;
        return false;
    }

    void Fault(const QWidget& control, const QString& what) {
        faults_.push_back(where_ + QStringLiteral(": ") + control.objectName() +
                          QStringLiteral(" ") + what);
    }

    ftb::interview::TChildForm& screen_;
    QString where_;
    std::vector<QString> faults_;
};

// One run of the module's main window on the shot's answers, resized to each size in turn; the
// screen is rebuilt at each scale as a resize rebuilds it for the claimant.
std::vector<QString> CheckScreen(const TShot& shot, const std::string& folder) {
    ftb::module::TModuleRun run(std::make_unique<ftb::platform::RecordingDialogs>(),
                                FTB_SOURCE_DIR "/help/FTB2002.HLP");
    shot.answers(run.Store());
    ftb::module::TMainForm& form = run.CreateMainForm();
    const QSize design = form.size();
    form.show();
    form.Timer1()->stop();
    form.Timer1Timer();  // the first tick: the frame follows the window's size from now on
    ProcessEvents();

    // Nothing is painted while the screens are checked, so what is checked is what a label gave
    // itself before its first paint: the claimant's first picture of the screen.
    form.setUpdatesEnabled(false);
    std::vector<QString> faults;
    bool loaded = false;
    for (const TWindowSize& size : kSizes) {
        const QSize wanted = size.size.isEmpty() ? design * size.factor : size.size;
        form.resize(wanted);
        ProcessEvents();
        if (!loaded) {
            run.Interview().SetScreen(shot.number);
            run.Frame()->LoadScreen();
            ProcessEvents();
            loaded = true;
        }
        ftb::interview::TChildForm* screen = run.Frame()->Screen();
        if (screen == nullptr)
            throw std::runtime_error("no screen for " + std::to_string(shot.number));
        const QString where = QStringLiteral("%1 at %2 (%3x%4)")
                                  .arg(shot.number)
                                  .arg(QLatin1String(size.name))
                                  .arg(wanted.width())
                                  .arg(wanted.height());
        for (const QString& fault : TFitCheck(*screen, where).Faults()) faults.push_back(fault);
        if (wanted == kPictureSize) {
            const QString path =
                QString::fromStdString(folder + "/" + std::to_string(shot.number) + ".png");
            form.setUpdatesEnabled(true);  // the picture is the window's first paint
            const QPixmap picture = form.grab();
            form.setUpdatesEnabled(false);
            if (!picture.save(path, "PNG"))
                throw std::runtime_error("cannot write " + path.toStdString());
        }
    }
    return faults;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ftb_screen_fit FOLDER\n");
        return 2;
    }
    std::vector<QString> faults;
    try {
        for (const TShot& shot : ftb::test_support::EveryScreen())
            for (const QString& fault : CheckScreen(shot, argv[1])) faults.push_back(fault);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "ftb_screen_fit: %s\n", error.what());
        return 1;
    }
    std::vector<QString> unknown;
    std::size_t known = 0;
    for (const QString& fault : faults) {
        const bool isKnown = std::any_of(kKnownFaults.begin(), kKnownFaults.end(),
                                         [&fault](const auto& k) { return IsKnown(k, fault); });
        std::printf("%s%s\n", isKnown ? "known: " : "", qPrintable(fault));
        if (isKnown)
            ++known;
        else
            unknown.push_back(fault);
    }
    for (const TKnownFault& k : kKnownFaults) {
        const bool met = std::any_of(faults.begin(), faults.end(),
                                     [&k](const QString& fault) { return IsKnown(k, fault); });
        if (met) continue;
        unknown.push_back(KnownPrefix(k) + QStringLiteral("...): the known fault of ") +
                          QLatin1String(k.control) + QStringLiteral(" no longer occurs"));
        std::printf("%s\n", qPrintable(unknown.back()));
    }
    std::printf("%zu faults, %zu of them known, at device pixel ratio %.2f\n",
                unknown.size() + known, known, app.devicePixelRatio());
    return unknown.empty() ? 0 : 1;
}
