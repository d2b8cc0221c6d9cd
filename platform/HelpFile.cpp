/*
 * Turns a help text file into topics keyed by context number, grouped under "#group" headings, and
 * looks topics up by number. Load checks the path, size and read before parsing, and on any
 * failure returns a file holding only the path and a problem text instead of topics. Parse walks
 * the lines once: a group line opens a group, a "# number title" line opens a topic in the current
 * group, and any other line is added to the open topic's text.
 */
#include "platform/HelpFile.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace ftb::platform {
namespace {

constexpr std::string_view kGroupMark = "#group ";

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

// "# 542 Title" → context 542 and its title; false for any other line.
bool ParseTopicLine(std::string_view line, int& context, std::string& title) {
    // A topic line needs "#", a space, then a digit: "# 542 Title" gives 542 and "Title", and "#
    // 542" alone gives an empty title.
    if (line.size() < 3 || line[0] != '#' || line[1] != ' ') return false;
    const char* begin = line.data() + 2;
    const char* end = line.data() + line.size();
    // from_chars would accept a leading minus, so negative numbers are kept out here.
    if (*begin < '0' || *begin > '9') return false;
    auto [rest, error] = std::from_chars(begin, end, context);
    // Overflow, or text stuck to the number as in "# 542x", rejects the line.
    if (error != std::errc() || (rest != end && *rest != ' ')) return false;
    title = Trimmed(std::string_view(rest, static_cast<std::size_t>(end - rest)));
    return true;
}

// Drops trailing newlines and spaces, then leading newlines: "\nText \n\n" becomes "Text".
void TrimBlankLines(std::string& text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    const std::size_t first = text.find_first_not_of('\n');
    text.erase(0, first == std::string::npos ? text.size() : first);
}

}  // namespace

HelpFile HelpFile::Parse(std::string_view content) {
    HelpFile file;
    HelpTopic* current = nullptr;
    HelpGroup* group = nullptr;
    std::size_t pos = 0;
    // The "<=" also handles a last line with no newline; empty content still runs once, over an
    // empty line.
    while (pos <= content.size()) {
        std::size_t eol = content.find('\n', pos);
        if (eol == std::string_view::npos) eol = content.size();
        std::string_view line = content.substr(pos, eol - pos);
        // Lines ended by CRLF lose their '\r'.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = eol + 1;
        int context = 0;
        std::string title;
        if (line.starts_with(kGroupMark)) {
            group = &file.groups_.emplace_back(
                HelpGroup{std::string(Trimmed(line.substr(kGroupMark.size()))), {}});
            current = nullptr;
        } else if (ParseTopicLine(line, context, title)) {
            // On a repeated context the first topic wins, and the repeat's lines are skipped while
            // current is null.
            auto [it, fresh] = file.topics_.try_emplace(context);
            current = fresh ? &it->second : nullptr;
            if (!current) continue;
            // Topics before any "#group" line go into one untitled group.
            if (group == nullptr) group = &file.groups_.emplace_back();
            *current = HelpTopic{context, std::move(title), {}, group->title};
            group->contexts.push_back(context);
        } else if (current != nullptr) {
            current->text.append(line).append("\n");
        }
    }
    for (auto& [context, topic] : file.topics_) TrimBlankLines(topic.text);
    // Groups left without topics, such as empty headings, are dropped.
    std::erase_if(file.groups_, [](const HelpGroup& g) { return g.contexts.empty(); });
    return file;
}

HelpFile HelpFile::Load(const std::string& path) {
    auto refused = [&path](const std::string& why) {
        HelpFile file;
        file.path_ = path;
        file.problem_ = "The help file " + path + " " + why;
        return file;
    };
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A missing file is tested first so it gets its own message.
    if (status.type() == std::filesystem::file_type::not_found)
        return refused("was not found. Help cannot be shown until the module is installed again.");
    if (error) return refused("could not be read: " + error.message() + ".");
    if (!std::filesystem::is_regular_file(status)) return refused("is not a file.");
    const auto size = std::filesystem::file_size(path, error);
    if (error) return refused("could not be read: " + error.message() + ".");
    // The cap bounds the whole read into memory.
    if (size > kMaxBytes) return refused("is too large to be a help file.");
    std::ifstream in(path, std::ios::binary);
    if (!in) return refused("could not be read: " + std::string(std::strerror(errno)) + ".");
    std::ostringstream content;
    content << in.rdbuf();
    if (in.bad()) return refused("could not be read: " + std::string(std::strerror(errno)) + ".");
    HelpFile file = Parse(content.str());
    file.path_ = path;
    // A readable file without topic lines is refused, and its parsed groups are dropped.
    if (file.topics_.empty()) return refused("holds no help topics.");
    return file;
}

// Null for an unknown context.
const HelpTopic* HelpFile::Find(int context) const {
    auto it = topics_.find(context);
    return it == topics_.end() ? nullptr : &it->second;
}

}  // namespace ftb::platform
