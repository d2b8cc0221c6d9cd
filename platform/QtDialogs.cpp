/*
 * Shows the module's message boxes and input boxes as Qt dialogs over the window that the parent
 * callback names, mapping its icons and buttons to Qt's. Each box runs through Run, which keeps a
 * stack of open boxes so that EndRun can reject them all; after that, Run throws ERunEnded and
 * later calls answer at once without showing a box.
 */
#include "platform/QtDialogs.h"

#include <QInputDialog>
#include <QMessageBox>

#include "platform/KeyboardFocus.h"
#include "platform/QtText.h"

namespace ftb::platform {
namespace {

QMessageBox::Icon ToQtIcon(DialogIcon icon) {
    switch (icon) {
        case DialogIcon::Error: return QMessageBox::Critical;
        case DialogIcon::Information: return QMessageBox::Information;
        case DialogIcon::Question: return QMessageBox::Question;
        case DialogIcon::Warning: return QMessageBox::Warning;
        // None, like any value outside the enum, gives no icon.
        case DialogIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonMapping {
    DialogButton ours;
    QMessageBox::StandardButton qt;
};
constexpr ButtonMapping kButtons[] = {
    {dbOK, QMessageBox::Ok},
    {dbCancel, QMessageBox::Cancel},
    {dbYes, QMessageBox::Yes},
    {dbNo, QMessageBox::No},
};

// The answer Escape gives: the way out the box offers.
DialogButton SafeAnswer(DialogButtons buttons) {
    // Example: Yes, No and Cancel give Cancel; Yes and No give No; OK alone gives OK.
    if (buttons & dbCancel) return dbCancel;
    if (buttons & dbNo) return dbNo;
    return dbOK;
}

}  // namespace

QtDialogs::QtDialogs(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}

QWidget* QtDialogs::Parent() const { return parent_ ? parent_() : nullptr; }


DialogButton QtDialogs::Show(const MessageBox& box) {
    if (ended_) return SafeAnswer(box.buttons);
    const TFocusReturn focus;
    QPointer<QWidget> parent = Parent();
    const QPointer<QMessageBox> dialog = new QMessageBox(
        ToQtIcon(box.icon), FromWin1252(box.title), BoxText(box.text), QMessageBox::NoButton,
        parent);
    for (const auto& b : kButtons) {
        if (box.buttons & b.ours) dialog->addButton(b.qt);
    }
    for (const auto& b : kButtons) {
        if (box.defaultButton == b.ours && (box.buttons & b.ours)) dialog->setDefaultButton(b.qt);
    }
    for (const auto& b : kButtons) {
        // Escape gets a button only when SafeAnswer's choice is among the shown buttons, so a box
        // with Yes alone has none.
        if (SafeAnswer(box.buttons) == b.ours && (box.buttons & b.ours))
            dialog->setEscapeButton(b.qt);
    }
    const int result = Run(*dialog);
    // data() is null if the box was destroyed meanwhile, for example with its parent, and deleting
    // null does nothing.
    delete dialog.data();
    focus.Restore(parent);
    for (const auto& b : kButtons) {
        if (result == b.qt) return b.ours;
    }
    // Closed by the window's close button: the way out the box offers.
    return SafeAnswer(box.buttons);
}

std::optional<std::string> QtDialogs::Input(const std::string& title, const std::string& prompt,
                                            const std::string& defaultText) {
    if (ended_) return std::nullopt;
    const TFocusReturn focus;
    QPointer<QWidget> parent = Parent();
    const QPointer<QInputDialog> dialog = new QInputDialog(parent);
    dialog->setWindowTitle(FromWin1252(title));
    dialog->setLabelText(BoxText(prompt));
    dialog->setTextValue(FromWin1252(defaultText));
    // The dialog pointer is checked after Run because the box may have been destroyed while it
    // ran.
    const bool accepted = Run(*dialog) == QDialog::Accepted && dialog;
    const QString typed = accepted ? dialog->textValue() : QString();
    delete dialog.data();
    focus.Restore(parent);
    if (!accepted) return std::nullopt;
    return ToWin1252(typed, kUnheldCharacter);
}

int QtDialogs::Run(QDialog& box) {
    const QPointer<QDialog> watched(&box);
    open_.push_back(watched);
    // Each Run pushes before exec and pops after, so open_ mirrors the nesting of boxes opened
    // from within others.
    const int result = box.exec();
    open_.pop_back();
    // After EndRun the box is deleted here, and the exception skips the caller's own delete and
    // its focus restore.
    if (ended_) {
        delete watched.data();
        throw ERunEnded{};
    }
    return result;
}

void QtDialogs::EndRun() {
    ended_ = true;
    // Rejecting makes each waiting exec return, and each such Run then throws ERunEnded.
    for (const QPointer<QDialog>& box : open_) {
        if (box) box->reject();
    }
}

}  // namespace ftb::platform
