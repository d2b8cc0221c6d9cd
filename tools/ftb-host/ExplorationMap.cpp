/*
 * Renders an Exploration as a Graphviz DOT digraph. The nodes are every screen reached plus both
 * ends of every recorded move. Catalogue screens are labelled with their number and heading, and
 * exits get a double octagon. One edge is drawn per move, labelled with its choices. Because the
 * nodes, moves and labels all come from std::set and std::map, they are emitted in ascending
 * order, so the same exploration always yields the same text.
 */
#include "tools/ftb-host/ExplorationMap.h"

#include <QStringList>
#include <set>

namespace ftb::host {
namespace {

// A DOT string in double quotes: quotes and backslashes escaped, line breaks as "\n".
std::string Quoted(const QString& text) {
    std::string quoted = "\"";
    // Works on the UTF-8 bytes; bytes of multibyte characters are all 0x80 or above and never
    // match the quote or backslash tests.
    for (const char c : text.toStdString()) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (c == '\n') {
            quoted += "\\n";
            continue;
        }
        // A carriage return is dropped, so a "\r\n" break becomes a single "\n". For example, a"b
        // then a line break, then c, becomes "a\"b\nc".
        if (c != '\r') quoted += c;
    }
    return quoted + '"';
}

bool IsScreen(int number) { return number >= kFirstScreen && number <= kLastScreen; }

// Exit numbers get an "exit " prefix, so an exit can never share a node ID with a catalogue
// screen; for example, 7810 becomes "7810" and 42 becomes "exit 42".
std::string NodeName(int number) {
    return Quoted((IsScreen(number) ? QString() : QStringLiteral("exit ")) +
                  QString::number(number));
}

}  // namespace

std::string MapOf(const Exploration& e) {
    std::string dot =
        "digraph interview {\n"
        "  graph [rankdir=TB, fontname=\"Liberation Sans\"];\n"
        "  node [shape=box, style=rounded, fontname=\"Liberation Sans\", fontsize=10];\n"
        "  edge [fontname=\"Liberation Sans\", fontsize=8];\n";
    std::set<int> nodes(e.screens.begin(), e.screens.end());
    for (const auto& [move, labels] : e.moves) {
        nodes.insert(move.first);
        nodes.insert(move.second);
    }
    for (int number : nodes) {
        if (IsScreen(number)) {
            const auto heading = e.headings.find(number);
            QString label = QString::number(number);
            // A screen with no heading, or an empty one, is labelled by its number alone.
            if (heading != e.headings.end() && !heading->second.isEmpty())
                label += u'\n' + heading->second;
            dot += "  " + NodeName(number) + " [label=" + Quoted(label) + "];\n";
        } else {
            dot += "  " + NodeName(number) + " [label=" +
                   Quoted(QStringLiteral("exit\n") + QString::number(number)) +
                   ", shape=doubleoctagon, style=\"\"];\n";
        }
    }
    for (const auto& [move, labels] : e.moves) {
        const QStringList choices(labels.begin(), labels.end());
        // Several choices that led along the same move share one edge, one choice per line.
        dot += "  " + NodeName(move.first) + " -> " + NodeName(move.second) +
               " [label=" + Quoted(choices.join(u'\n')) + "];\n";
    }
    return dot + "}\n";
}

}  // namespace ftb::host
