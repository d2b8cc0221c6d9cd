/*
 * Turns a help topic into the Markdown that a text page shows, and writes such a page as a PDF
 * file. TopicMarkdown feeds the viewer's page, LinkedTopic turns that page's link targets back
 * into context numbers, and SavePageAsPdf prints a copy of the page into a file that is replaced
 * only when writing succeeded.
 */
#include "platform/HelpPage.h"

#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextDocument>
#include <memory>

#include "platform/QtText.h"

namespace ftb::platform {

QString TopicMarkdown(const HelpTopic& topic) {
    QString title;
    for (QChar c : FromWin1252(topic.title)) {
        if (c.unicode() < 128 && (c.isPunct() || c.isSymbol())) title += u'\\';
        title += c;
    }
    return QStringLiteral("## ") + title + QStringLiteral("\n\n") + FromWin1252(topic.text);
}

int LinkedTopic(const QString& href) {
    bool number = false;
    const int context = href.toInt(&number);
    // An empty href fails toInt, so front() is never read on it. The digit test rejects "+513",
    // which toInt would accept.
    return number && context > 0 && href.front().isDigit() ? context : 0;
}

QString SavePageAsPdf(const QTextDocument& page, const QString& path) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    {
        QPdfWriter writer(&file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
        writer.setTitle(page.metaInformation(QTextDocument::DocumentTitle));
        std::unique_ptr<QTextDocument> copy(page.clone());
        copy->print(&writer);
    }
    if (file.error() != QFileDevice::NoError) return file.errorString();
    if (!file.commit()) return file.errorString();
    return {};
}

}  // namespace ftb::platform
