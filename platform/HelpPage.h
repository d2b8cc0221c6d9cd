#pragma once
// One help topic as a page: its title as a heading above its Markdown text, and the page
// printed or written as a PDF file.
#include <QString>

#include "platform/HelpFile.h"

class QPrinter;
class QTextDocument;

namespace ftb::platform {

// The topic's Markdown with its title as the heading (the title's punctuation escaped, so a
// title is never read as markup).
QString TopicMarkdown(const HelpTopic& topic);

// The link target of a topic link ("513"), or 0 for any other link.
int LinkedTopic(const QString& href);

// Writes the page to `path` as a PDF file in one go (a failure leaves no partial file);
// empty on success, else why it failed.
QString SavePageAsPdf(const QTextDocument& page, const QString& path);

}  // namespace ftb::platform
