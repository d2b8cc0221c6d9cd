#pragma once
// The module's help file: a Windows-1252 text file of topics, grouped for the contents. Lines
// before the first topic or group describe the file and are skipped. A line "#group <title>"
// starts a group of the contents; the topics after it belong to it. A line
// "# <number> <title>" starts the topic of that context number; the lines up to the next topic
// or group are its text, Markdown whose links name a topic by its bare number: [words](513).
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ftb::platform {

struct HelpTopic {
    int context = 0;
    std::string title;
    std::string text;
    std::string group;  // the title of its group; empty before the first group
};

struct HelpGroup {
    std::string title;
    std::vector<int> contexts;  // its topics in file order
};

class HelpFile {
public:
    // A help file larger than this is refused rather than read into memory.
    static constexpr std::size_t kMaxBytes = 8u << 20;

    // A context that comes again later keeps its first topic; the repeat is ignored.
    static HelpFile Parse(std::string_view content);
    // Reads the file at `path`. A file that is missing, unreadable, too large or without any
    // topic gives a help file without topics whose Problem() says so, naming the file.
    static HelpFile Load(const std::string& path);

    const HelpTopic* Find(int context) const;
    const std::map<int, HelpTopic>& Topics() const { return topics_; }
    // The groups in file order; topics before the first group form a group without a title.
    const std::vector<HelpGroup>& Groups() const { return groups_; }
    // Empty when the file was read; else a sentence for the claimant that names the file.
    const std::string& Problem() const { return problem_; }
    const std::string& Path() const { return path_; }

private:
    std::map<int, HelpTopic> topics_;
    std::vector<HelpGroup> groups_;
    std::string problem_;
    std::string path_;
};

}  // namespace ftb::platform
