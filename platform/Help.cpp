/*
 * Shows help in one viewer, made on first request over the file loaded at construction and made
 * again once destroyed; the destructor deletes any viewer still alive.
 */
#include "platform/Help.h"

namespace ftb::platform {

Help::Help(const std::string& helpFilePath) : file_(HelpFile::Load(helpFilePath)) {}

Help::~Help() { delete viewer_.data(); }

HelpViewer& Help::EnsureViewer() {
    if (viewer_.isNull()) viewer_ = new HelpViewer(file_);
    return *viewer_;
}

void Help::ShowTopic(int context) { EnsureViewer().ShowTopic(context); }

void Help::ShowContents() { EnsureViewer().ShowContents(); }

void Help::Close() {
    if (!viewer_.isNull()) viewer_->close();
}

}  // namespace ftb::platform
