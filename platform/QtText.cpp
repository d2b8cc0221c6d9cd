/*
 * Converts between the module's single-byte Windows-1252 strings and QString, one byte to one
 * UTF-16 unit in each direction. It also checks whether edited text can be stored, and normalises
 * line breaks for message boxes before converting them.
 */
#include "platform/QtText.h"

#include "data/Win1252.h"

namespace ftb::platform {

QString FromWin1252(std::string_view text) {
    QString out;
    // Each byte yields exactly one QChar, so the output length equals the input length.
    out.reserve(static_cast<qsizetype>(text.size()));
    for (char c : text) {
        out.append(QChar(static_cast<char16_t>(data::Win1252ToCodePoint(static_cast<unsigned char>(c)))));
    }
    return out;
}

std::string ToWin1252(const QString& text, char unheld) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (QChar ch : text) {
        auto byte = data::CodePointToWin1252(ch.unicode());
        // A character the code page has no byte for becomes `unheld`, so the result keeps one byte
        // for each UTF-16 unit.
        out += byte ? static_cast<char>(*byte) : unheld;
    }
    return out;
}

bool IsWin1252Text(const QString& text) {
    for (QChar ch : text) {
        // The editors' own line and paragraph breaks are stored as line breaks.
        if (ch == QChar::LineSeparator || ch == QChar::ParagraphSeparator) continue;
        if (!data::CodePointToWin1252(ch.unicode())) return false;
    }
    return true;
}

QString BoxText(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Example: "a\r\nb\rc" becomes "a\nb\nc"; skipping the LF after the CR makes the pair a
        // single break.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines += '\n';
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            lines += '\n';
        } else {
            lines += text[i];
        }
    }
    return FromWin1252(lines);
}

}  // namespace ftb::platform
