#pragma once
// Finding help topics by the words of their title and text.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/HelpFile.h"

namespace ftb::platform {

// The lower-case words of a text: runs of letters and digits.
QStringList HelpWords(const QString& text);

class HelpSearch {
public:
    // Indexes every topic's title and the words its text shows (the Markdown rendered, so link
    // targets and markup are not found).
    explicit HelpSearch(const HelpFile& file);

    // The topics holding any word of `query` at the start of one of their words, best first: more
    // of the query's words, then more of them in the title, then more occurrences, then the
    // order of the contents.
    std::vector<int> Find(const QString& query) const;

private:
    struct TIndexed {
        int context;
        QStringList titleWords;
        QStringList textWords;
    };
    std::vector<TIndexed> topics_;
};

}  // namespace ftb::platform
