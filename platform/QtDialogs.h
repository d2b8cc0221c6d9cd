#pragma once
// The message boxes and the input box of the module, shown as modal Qt dialogs.
#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "dialogs/Dialogs.h"

namespace ftb::platform {

class QtDialogs : public Dialogs {
public:
    // `parent` names the window a box belongs to at the moment it is shown (may give null).
    explicit QtDialogs(std::function<QWidget*()> parent = {});

    DialogButton Show(const MessageBox& box) override;
    std::optional<std::string> Input(const std::string& title, const std::string& prompt,
                                     const std::string& defaultText) override;
    void EndRun() override;

private:
    // Runs the box's own loop until it closes and gives its result. Boxes live on the heap,
    // watched, since their parent window may go while the loop runs; one that the end of the run
    // closed is deleted here and ERunEnded raised.
    int Run(QDialog& box);

    // After a box the focus goes back to the control that had it and its window is active
    // again, which nothing else does on platforms without a window manager.
    QWidget* Parent() const;

    std::function<QWidget*()> parent_;
    // The boxes whose loops run, innermost last.
    std::vector<QPointer<QDialog>> open_;
    bool ended_ = false;
};

}  // namespace ftb::platform
