#pragma once
// Help by context number: the one help viewer of the run, over the module's help file.
#include <QPointer>
#include <string>

#include "platform/HelpFile.h"
#include "platform/HelpViewer.h"

namespace ftb::platform {

class Help {
public:
    explicit Help(const std::string& helpFilePath);
    ~Help();
    Help(const Help&) = delete;
    Help& operator=(const Help&) = delete;

    void ShowTopic(int context);
    void ShowContents();
    void Close();
    HelpViewer* Viewer() const { return viewer_; }
    const HelpFile& File() const { return file_; }

private:
    HelpViewer& EnsureViewer();

    HelpFile file_;
    QPointer<HelpViewer> viewer_;
};

// "FTB" + "2002" + ".HLP": the help file's name.
inline const char* const kHelpFileName = "FTB2002.HLP";

}  // namespace ftb::platform
