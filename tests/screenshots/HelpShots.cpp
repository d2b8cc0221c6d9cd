/*
 * Drives the help viewer through its contents, topic 525 and a search, saving each state as PNG
 * pictures at scale 1 and 1.25, then opens a help file at a path that is not there and saves that
 * window once.
 */
#include "HelpShots.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <stdexcept>

#include "platform/Help.h"

namespace {

// The window as drawn at `scale` times its size on a display of that scale factor.
void SaveAtScale(QWidget& window, double scale, const std::string& path) {
    // Pending events run first, so the picture shows the viewer's latest layout and text.
    QApplication::processEvents();
    // At 1.25 a 600 x 400 window gives a 750 x 500 pixmap, and its device pixel ratio lets the
    // widget still paint in 600 x 400 logical pixels.
    QPixmap picture(window.size() * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::white);
    window.render(&picture);
    if (!picture.save(QString::fromStdString(path), "PNG"))
        throw std::runtime_error("cannot write " + path);
}

}  // namespace

void ShootHelp(const std::string& helpFile, const std::string& folder) {
    ftb::platform::Help help(helpFile);
    help.ShowContents();
    ftb::platform::HelpViewer& viewer = *help.Viewer();
    auto both = [&viewer, &folder](const char* name) {
        SaveAtScale(viewer, 1.0, folder + "/" + name + ".png");
        SaveAtScale(viewer, 1.25, folder + "/" + name + "-125.png");
    };
    both("help-contents");
    help.ShowTopic(525);
    both("help-topic");
    auto* search = viewer.findChild<QLineEdit*>(QStringLiteral("HelpSearch"));
    search->setFocus();
    QTest::keyClicks(search, QStringLiteral("dd/mm/yyyy"));
    QTest::keyClick(search, Qt::Key_Return);
    both("help-search");
    help.Close();

    // The viewer for this file is pictured only at scale 1.
    ftb::platform::Help missing(folder + "/no-such-folder/FTB2002.HLP");
    missing.ShowContents();
    SaveAtScale(*missing.Viewer(), 1.0, folder + "/help-missing.png");
}
