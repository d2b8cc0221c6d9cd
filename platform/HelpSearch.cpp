/*
 * Finds help topics by word prefixes. The constructor renders each topic's Markdown to plain text
 * once and keeps its title and text as case-folded word lists, in contents order. Find scores
 * every topic against the query's distinct words and sorts stably, so topics with equal scores
 * keep that order.
 */
#include "platform/HelpSearch.h"

#include <QRegularExpression>
#include <QTextDocument>
#include <algorithm>
#include <tuple>

#include "platform/QtText.h"

namespace ftb::platform {
namespace {

int CountStartingWith(const QStringList& words, const QString& part) {
    return static_cast<int>(std::count_if(words.begin(), words.end(),
                                          [&part](const QString& w) { return w.startsWith(part); }));
}

}  // namespace

QStringList HelpWords(const QString& text) {
    // Any run of characters that are neither letters nor digits separates words, so "Re-file v2"
    // gives "re", "file" and "v2".
    static const QRegularExpression separators(QStringLiteral("[^\\p{L}\\p{N}]+"));
    QStringList words = text.toCaseFolded().split(separators, Qt::SkipEmptyParts);
    return words;
}

HelpSearch::HelpSearch(const HelpFile& file) {
    for (const HelpGroup& group : file.Groups()) {
        for (int context : group.contexts) {
            const HelpTopic* topic = file.Find(context);
            QTextDocument rendered;
            rendered.setMarkdown(FromWin1252(topic->text));
            topics_.push_back(
                {context, HelpWords(FromWin1252(topic->title)), HelpWords(rendered.toPlainText())});
        }
    }
}

std::vector<int> HelpSearch::Find(const QString& query) const {
    QStringList parts = HelpWords(query);
    parts.removeDuplicates();
    using TScore = std::tuple<int, int, int>;  // query words found, title hits, all hits
    std::vector<std::pair<TScore, std::size_t>> found;
    for (std::size_t i = 0; i < topics_.size(); ++i) {
        int words = 0, inTitle = 0, hits = 0;
        for (const QString& part : parts) {
            const int title = CountStartingWith(topics_[i].titleWords, part);
            const int text = CountStartingWith(topics_[i].textWords, part);
            // Example: for the query "print page", a title "Printing" and text words "page",
            // "pages" and "print" give 1 title and 1 text hit for "print" and 2 text hits for
            // "page", so the score is (2, 1, 4).
            words += (title + text) > 0 ? 1 : 0;
            inTitle += title > 0 ? 1 : 0;
            hits += title + text;
        }
        if (words > 0) found.push_back({{words, inTitle, hits}, i});
    }
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> contexts;
    for (const auto& [score, index] : found) contexts.push_back(topics_[index].context);
    return contexts;
}

}  // namespace ftb::platform
