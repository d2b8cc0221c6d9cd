#include "tools/ftbfile/ClaimPdf.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <memory>

#include "data/Errors.h"

namespace ftb::ftbfile {
namespace {

// The GUI application that laying out text needs, made only when none exists.
std::unique_ptr<QGuiApplication> GuiApplication() {
    if (QCoreApplication::instance() != nullptr) {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
            throw std::logic_error("a PDF needs a GUI application, and a plain one exists");
        return nullptr;
    }
    // Laying out a PDF shows nothing: the offscreen platform serves with or without a display
    // (and a display that cannot be reached would stop the program), unless one is asked for.
    static char name[] = "ftbfile";
    static char option[] = "-platform";
    static char offscreen[] = "offscreen";
    static char* argv[] = {name, option, offscreen, nullptr};
    static int argc = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ? 3 : 1;
    return std::make_unique<QGuiApplication>(argc, argv);
}

QString PathName(const std::string& path) { return QFile::decodeName(QByteArray::fromStdString(path)); }

// The record holds the claimant's answers in plain words: only its owner may read it.
void Open(QSaveFile& file, const std::string& path) {
    if (!file.open(QIODevice::WriteOnly) ||
        !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw EInOutError("Cannot write file \"" + path + "\". " + file.errorString().toStdString());
}

void Commit(QSaveFile& file, const std::string& path) {
    if (!file.commit())
        throw EInOutError("Cannot write file \"" + path + "\". " + file.errorString().toStdString());
}

}  // namespace

void WriteClaimPdf(const std::string& html, const std::string& path) {
    const std::unique_ptr<QGuiApplication> application = GuiApplication();
    QSaveFile file(PathName(path));
    Open(file, path);
    {
        QPdfWriter writer(&file);
        writer.setTitle(QStringLiteral("Family tax benefit claim 2001-2002: record of the answers"));
        writer.setCreator(QStringLiteral("ftbfile"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        QTextDocument document;
        // The text document sizes headings from its default font, whatever the style sheet
        // says: at 12 points the smallest heading is no smaller than the text under it.
        document.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), 12));
        document.setHtml(QString::fromStdString(html));
        // An unpaginated document is printed with a margin of its own and the page numbers.
        document.print(&writer);
    }
    Commit(file, path);
}

void WriteWholeFile(const std::string& contents, const std::string& path) {
    QSaveFile file(PathName(path));
    Open(file, path);
    if (file.write(contents.data(), static_cast<qint64>(contents.size())) !=
        static_cast<qint64>(contents.size()))
        throw EInOutError("Cannot write file \"" + path + "\". " + file.errorString().toStdString());
    Commit(file, path);
}

}  // namespace ftb::ftbfile
