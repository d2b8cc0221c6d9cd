#include "interview/ScreenAccess.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QStringList>
#include <QTableView>
#include <algorithm>

#include "controls/Textlbl.h"
#include "interview/Child.h"
#include "platform/AccessibleFactory.h"
#include "platform/QtText.h"

namespace ftb::interview {
namespace {

constexpr const char* kHintBoxName = "TextLblYellowBox";

QString LastLine(const QString& text) {
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString trimmed = line->trimmed();
        if (!trimmed.isEmpty()) return trimmed;
    }
    return {};
}

QString WithoutMnemonic(QString caption) {
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(u'&');
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

// A panel that holds only radio buttons is one answer group (a Yes/No pair, the choices of one
// question).
bool IsRadioGroup(const QWidget& widget) {
    if (qobject_cast<const QFrame*>(&widget) == nullptr &&
        qobject_cast<const QGroupBox*>(&widget) == nullptr)
        return false;
    const QList<QWidget*> children = widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    if (children.isEmpty()) return false;
    for (const QWidget* child : children)
        if (qobject_cast<const QRadioButton*>(child) == nullptr) return false;
    return true;
}

// A panel is published as a grouping while it holds only radio buttons (so a screen reader
// entering its buttons says its name, the question), otherwise as the border Qt makes of it.
class TPanelAccessible : public QAccessibleWidget {
public:
    explicit TPanelAccessible(QFrame* panel) : QAccessibleWidget(panel, QAccessible::Border) {}

    QAccessible::Role role() const override {
        return IsRadioGroup(*widget()) ? QAccessible::Grouping : QAccessible::Border;
    }
};

QAccessibleInterface* PanelAccessible(const QString& key, QObject* object) {
    if (key != QLatin1String(QFrame::staticMetaObject.className()) || object == nullptr ||
        object->metaObject() != &QFrame::staticMetaObject)
        return nullptr;
    return new TPanelAccessible(static_cast<QFrame*>(object));
}

// Whether a container between the control and the screen already says what the control answers.
bool InNamedGroup(const QWidget& control, const QWidget& screen) {
    for (const QWidget* above = control.parentWidget(); above != nullptr && above != &screen;
         above = above->parentWidget()) {
        if (!above->accessibleName().isEmpty()) return true;
        const auto* group = qobject_cast<const QGroupBox*>(above);
        if (group != nullptr && !group->title().isEmpty()) return true;
    }
    return false;
}

// The question, then the hint, as one description.
QString QuestionAndHint(const QString& question, const QString& hint) {
    if (hint.isEmpty()) return question;
    const bool ended = question.endsWith(u'.') || question.endsWith(u'?') ||
                       question.endsWith(u':') || question.endsWith(u'!');
    return question + (ended ? QStringLiteral(" ") : QStringLiteral(". ")) + hint;
}

}  // namespace

void PublishAnswerGroups() {
    static const platform::TAccessibleFactoryRegistration registration(PanelAccessible);
}

void NameScreenControls(TChildForm& screen) {
    // The screen takes the focus for a moment as it opens, before its first control: it is
    // heard by the title the frame shows for it.
    if (screen.accessibleName().isEmpty() && !screen.Caption.empty())
        screen.setAccessibleName(platform::FromWin1252(screen.Caption));
    QString hint;
    for (QObject* component : screen.Components()) {
        auto* text = qobject_cast<controls::TTextLbl*>(component);
        if (text != nullptr && text->objectName() == QLatin1String(kHintBoxName) &&
            !text->isHidden())
            hint = text->PlainText().simplified();
    }

    // The text declared last before a control: its last shown line, and all of its words.
    QString label;
    QString question;
    for (QObject* component : screen.Components()) {
        auto* widget = qobject_cast<QWidget*>(component);
        if (widget == nullptr || widget->isHidden()) continue;
        if (auto* text = qobject_cast<controls::TTextLbl*>(widget)) {
            if (text->objectName() != QLatin1String(kHintBoxName)) {
                const QString plain = text->PlainText();
                label = LastLine(plain);
                question = plain.simplified();
            }
            continue;
        }
        if (auto* plain = qobject_cast<QLabel*>(widget)) {
            label = question = WithoutMnemonic(plain->text()).trimmed();
            continue;
        }
        if (auto* group = qobject_cast<QGroupBox*>(widget)) {
            if (!group->title().isEmpty())
                label = question = WithoutMnemonic(group->title()).trimmed();
            if (!IsRadioGroup(*widget)) continue;
        }
        if (IsRadioGroup(*widget)) {
            if (widget->accessibleName().isEmpty() && !InNamedGroup(*widget, screen))
                widget->setAccessibleName(question);
            continue;
        }
        // A choice that shares its container with other controls says its question itself.
        if (qobject_cast<QRadioButton*>(widget) != nullptr && !InNamedGroup(*widget, screen)) {
            if (widget->accessibleDescription().isEmpty() && !question.isEmpty())
                widget->setAccessibleDescription(QuestionAndHint(question, hint));
            continue;
        }
        // Tab stops only at a group's answer, but the arrows reach every button of it.
        if (!(widget->focusPolicy() & Qt::TabFocus) &&
            qobject_cast<QRadioButton*>(widget) == nullptr)
            continue;
        if (!hint.isEmpty() && widget->accessibleDescription().isEmpty())
            widget->setAccessibleDescription(hint);
        auto* button = qobject_cast<QAbstractButton*>(widget);
        if (button != nullptr && !button->text().isEmpty()) continue;
        // A table is named by all of its heading: its last line alone is a fragment of it.
        const QString& name = qobject_cast<QTableView*>(widget) != nullptr ? question : label;
        if (widget->accessibleName().isEmpty() && !name.isEmpty()) widget->setAccessibleName(name);
    }
}

int HelpLinkOfControl(TChildForm& screen, const QWidget* control) {
    if (control == nullptr) return 0;
    if (auto* text = qobject_cast<const controls::TTextLbl*>(control)) return text->FocusedJumpId();
    // The innermost control of the screen that holds the focus (a grid holds its cell editor).
    const auto& components = screen.Components();
    const QWidget* owner = control;
    while (owner != nullptr && std::find(components.begin(), components.end(), owner) == components.end())
        owner = owner->parentWidget();
    if (owner == nullptr) return 0;
    int labelLink = 0;
    for (QObject* component : screen.Components()) {
        auto* widget = qobject_cast<QWidget*>(component);
        if (widget == nullptr || widget->isHidden()) continue;
        if (auto* text = qobject_cast<controls::TTextLbl*>(widget)) {
            if (text->objectName() == QLatin1String(kHintBoxName)) continue;
            text->RefreshLinks();
            const auto& links = text->Links();
            const bool oneTarget =
                !links.empty() && std::all_of(links.begin(), links.end(), [&](const auto& link) {
                    return link.JumpId == links.front().JumpId;
                });
            labelLink = oneTarget ? links.front().JumpId : 0;
            continue;
        }
        if (qobject_cast<QLabel*>(widget) != nullptr || qobject_cast<QGroupBox*>(widget) != nullptr) {
            labelLink = 0;
            continue;
        }
        if (widget == owner) return labelLink;
    }
    return 0;
}

}  // namespace ftb::interview
