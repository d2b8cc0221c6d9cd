/*
 * Wraps a markup layout engine (layout_) in a widget. Qt paint, mouse, focus and geometry events
 * are passed to the engine, and the engine's changes to size, cursor and invalidation come back
 * through callbacks. Geometry flows both ways: SyncBounds pushes the widget's geometry into the
 * engine, and the engine's OnBoundsChanged applies its bounds back to the widget. Before painting
 * or a click, Prepare gives the engine the parent and screen heights and forwarders to the label's
 * handlers. Jump links found by measuring make the label tab-focusable when a jump handler is set,
 * and each link is exposed to screen readers as a child of the label.
 */
#include "controls/Textlbl.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QImage>
#include <QKeyEvent>
#include <QPointer>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <exception>
#include <optional>
#include <vector>
#include <utility>

#include "controls/QtTextCanvas.h"
#include "platform/AccessibleFactory.h"
#include "platform/QtText.h"

namespace ftb::controls {
namespace {

// The engine calls a handler only when one is assigned, and an unassigned one means something
// (a check without a handler shows the line), so it gets a forwarder only while the label's
// own event is assigned.
template <class Event>
Event Forwarder(const Event& event) {
    // With no handler assigned, the engine receives an empty function, so it sees the event as
    // unassigned.
    if (!event) return {};
    // The lambda captures the label's own event by reference, so it calls whatever handler is
    // assigned when it runs. It checks again because that handler may be cleared after Prepare has
    // set the forwarder.
    return [&event](auto&&... args) {
        if (event) event(std::forward<decltype(args)>(args)...);
    };
}

// A link of a label, as a screen reader meets it: a link named by its words that can be pressed.
class TLinkAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // index_ is a position in the label's current Links(), not a copy of the link, so if the list
    // shrinks the link becomes invalid.
    TLinkAccessible(TTextLbl* label, int index) : label_(label), index_(index) {}

    // The QPointer becomes null when the label is destroyed, so an interface a reader still holds
    // reports itself invalid. The null check comes first, so LinkCount is never reached on a dead
    // label.
    bool isValid() const override { return !label_.isNull() && index_ < LinkCount(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override {
        return label_ ? label_->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface* parent() const override {
        return label_ ? QAccessible::queryAccessibleInterface(label_.data()) : nullptr;
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name || !isValid()) return {};
        return platform::FromWin1252(label_->Links()[static_cast<std::size_t>(index_)].Words)
            .simplified();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // A link wrapped over lines has several rectangles. For example, (10,5)-(40,15) and
    // (0,20)-(20,30) unite into (0,5)-(40,30), which is then mapped to screen coordinates.
    QRect rect() const override {
        if (!isValid()) return {};
        QRect area;
        for (const TRect& r : label_->Links()[static_cast<std::size_t>(index_)].Rects)
            area |= QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom));
        return QRect(label_->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::Link; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.focusable = true;
        state.linked = true;
        // FocusedLink is -1 unless the label has focus, so only one link can report itself
        // focused, and only while the label is focused.
        state.focused = isValid() && label_->FocusedLink() == index_;
        state.invisible = !isValid() || !label_->isVisible();
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override {
        // The only extra interface offered is the press action.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                     : nullptr;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name == pressAction() && isValid()) label_->OpenLink(index_);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    int LinkCount() const { return static_cast<int>(label_->Links().size()); }

    QPointer<TTextLbl> label_;
    int index_;
};

// A screen reader reads a marked-up text as its plain words, and its jump links as its children.
class TTextLblAccessible : public QAccessibleWidget {
public:
    explicit TTextLblAccessible(TTextLbl* label)
        : QAccessibleWidget(label, QAccessible::StaticText), label_(label) {}
    // Link interfaces are registered with QAccessible, which keeps them until they are deleted by
    // id, so the label's interface removes them here.
    ~TTextLblAccessible() override {
        for (QAccessible::Id id : links_) QAccessible::deleteAccessibleInterface(id);
    }

    QString text(QAccessible::Text t) const override {
        // An accessible name set explicitly wins; otherwise the reader gets the label's plain
        // words.
        if (t == QAccessible::Name && label_->accessibleName().isEmpty())
            return label_->PlainText();
        return QAccessibleWidget::text(t);
    }
    int childCount() const override { return static_cast<int>(label_->Links().size()); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        // Interfaces are created in order up to the one asked for. Asking for child 3 first
        // creates 0 to 3, so position i in links_ always matches link i.
        while (static_cast<int>(links_.size()) <= index) {
            auto* link = new TLinkAccessible(label_, static_cast<int>(links_.size()));
            links_.push_back(QAccessible::registerAccessibleInterface(link));
        }
        return QAccessible::accessibleInterface(links_[static_cast<std::size_t>(index)]);
    }
    // Only interfaces already created can match; a child never asked for gives -1.
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (std::size_t i = 0; i < links_.size(); ++i)
            if (QAccessible::accessibleInterface(links_[i]) == child) return static_cast<int>(i);
        return -1;
    }
    QAccessibleInterface* focusChild() const override {
        const int focused = label_->FocusedLink();
        return focused >= 0 ? child(focused) : nullptr;
    }

private:
    TTextLbl* label_;
    mutable std::vector<QAccessible::Id> links_;  // made as a reader first asks for them
};

QAccessibleInterface* TextLblAccessible(const QString& key, QObject* object) {
    // Qt offers each factory the class name as the key; other classes are declined here.
    if (key != QLatin1String(TTextLbl::staticMetaObject.className())) return nullptr;
    auto* label = qobject_cast<TTextLbl*>(object);
    return label != nullptr ? new TTextLblAccessible(label) : nullptr;
}

}  // namespace

TTextLbl::TTextLbl(QWidget* parent, platform::Dialogs& dialogs)
    : QWidget(parent), dialogs_(dialogs) {
    // The static local registers the factory once, when the first label is built.
    static const platform::TAccessibleFactoryRegistration registration(TextLblAccessible);
    // The label starts without focus; RefreshLinks turns on tab focus only when it finds links and
    // a jump handler.
    setFocusPolicy(Qt::NoFocus);
    // Tracking delivers moves without a pressed button, so the cursor can change as the mouse
    // passes over links.
    setMouseTracking(true);
    resize(layout_.Bounds().Width, layout_.Bounds().Height);
    layout_.OnInvalidate = [this] { Invalidated(); };
    layout_.OnBoundsChanged = [this] { ApplyBounds(); };
}

void TTextLbl::SetName(std::string name) {
    setObjectName(platform::FromWin1252(name));
    layout_.SetName(std::move(name));
}

void TTextLbl::SetCursor(TCursor cursor) {
    layout_.SetCursor(cursor);
    ApplyCursor();
}

void TTextLbl::ChangeScale(int multiplier, int divisor) {
    // A zero or negative factor is ignored rather than passed to the scaling.
    if (multiplier <= 0 || divisor <= 0) return;
    const TMarkupScale scale(multiplier, divisor);
    setGeometry(scale.Position(x()), scale.Position(y()), scale.Position(width()),
                scale.Position(height()));
    TFontDesc font = layout_.Font();
    font.Size = scale.Position(font.Size);
    layout_.SetFont(std::move(font));
    layout_.ChangeScale(multiplier, divisor);
}

void TTextLbl::paintEvent(QPaintEvent*) {
    // The paint sizes the label itself; the repaint it may ask for needs no fit of its own.
    fitting_ = true;
    Guarded([this] {
        Prepare();
        QPainter painter(this);
        TQtTextCanvas canvas(painter, palette());
        layout_.Paint(canvas);
        if (hasFocus()) DrawLinkFocus(painter);
    });
    fitting_ = false;
}

void TTextLbl::WithMeasuringCanvas(const std::function<void(TTextCanvas&)>& use) {
    Prepare();
    // Measured at the label's own resolution, so the lines break as on the screen.
    QImage surface(1, 1, QImage::Format_ARGB32);
    constexpr double kInchesPerMetre = 39.37;
    surface.setDotsPerMeterX(static_cast<int>(logicalDpiX() * kInchesPerMetre));
    surface.setDotsPerMeterY(static_cast<int>(logicalDpiY() * kInchesPerMetre));
    QPainter painter(&surface);
    TQtTextCanvas canvas(painter, palette());
    use(canvas);
}

QString TTextLbl::PlainText() {
    QString plain;
    Guarded([this, &plain] {
        WithMeasuringCanvas([this, &plain](TTextCanvas& canvas) {
            plain = platform::FromWin1252(layout_.PlainText(canvas));
        });
    });
    return plain;
}

std::vector<QRect> TTextLbl::TextRuns() {
    std::vector<QRect> runs;
    Guarded([this, &runs] {
        WithMeasuringCanvas([this, &runs](TTextCanvas& canvas) {
            for (const TRect& run : layout_.TextRuns(canvas))
                runs.emplace_back(run.Left, run.Top, run.Right - run.Left, run.Bottom - run.Top);
        });
    });
    return runs;
}

bool TTextLbl::RefreshLinks() {
    Guarded([this] {
        WithMeasuringCanvas([this](TTextCanvas& canvas) { links_ = layout_.JumpLinks(canvas); });
    });
    // A link can only be opened from the keyboard if OnJumpClick is set, so without it the label
    // stays out of the tab chain.
    const bool focusable = !links_.empty() && OnJumpClick != nullptr;
    setFocusPolicy(focusable ? Qt::TabFocus : Qt::NoFocus);
    // If the new list is shorter, the remembered link goes back to the first one.
    if (focusedLink_ >= static_cast<int>(links_.size())) focusedLink_ = 0;
    return focusable;
}

int TTextLbl::FocusedLink() const {
    return hasFocus() && focusedLink_ < static_cast<int>(links_.size()) ? focusedLink_ : -1;
}

int TTextLbl::FocusedJumpId() const {
    const int index = FocusedLink();
    return index >= 0 ? links_[static_cast<std::size_t>(index)].JumpId : 0;
}

void TTextLbl::OpenLink(int index) {
    // An index out of range, or no handler, does nothing.
    if (index < 0 || index >= static_cast<int>(links_.size()) || !OnJumpClick) return;
    const int jumpId = links_[static_cast<std::size_t>(index)].JumpId;
    Guarded([this, jumpId] { OnJumpClick(jumpId); });
}

void TTextLbl::FocusLink(int index) {
    focusedLink_ = index;
    // Repaints so the dotted frame moves to the new link. A reader is told which child took focus
    // only while the label itself has focus.
    update();
    if (QAccessible::isActive() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

// A dotted frame around each piece of the focused link, as the desktop marks a focused link.
void TTextLbl::DrawLinkFocus(QPainter& painter) {
    const int focused = FocusedLink();
    if (focused < 0) return;
    QPen pen(palette().color(QPalette::WindowText));
    pen.setStyle(Qt::DotLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const TRect& r : links_[static_cast<std::size_t>(focused)].Rects)
        painter.drawRect(QRect(QPoint(r.Left, r.Top), QPoint(r.Right, r.Bottom)));
}

void TTextLbl::keyPressEvent(QKeyEvent* event) {
    const bool opens = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
                       event->key() == Qt::Key_Space;
    // Only unmodified Enter, Return or Space opens a link; combinations with modifiers go to
    // QWidget.
    if (opens && event->modifiers() == Qt::NoModifier && FocusedLink() >= 0) {
        event->accept();
        OpenLink(FocusedLink());
        return;
    }
    QWidget::keyPressEvent(event);
}

void TTextLbl::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Links are read again on every entry, since the text may have changed since the last one.
    RefreshLinks();
    if (links_.empty()) {
        // The text lost its links since the focus chain was made: the focus moves on.
        focusNextPrevChild(event->reason() != Qt::BacktabFocusReason);
        return;
    }
    const int last = static_cast<int>(links_.size()) - 1;
    // Tab lands on the first link and Backtab on the last. Other reasons, such as window
    // activation, keep the previous link, capped at the last one.
    if (event->reason() == Qt::TabFocusReason) FocusLink(0);
    else if (event->reason() == Qt::BacktabFocusReason) FocusLink(last);
    else FocusLink(std::min(focusedLink_, last));
}

void TTextLbl::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Repaints so the dotted frame disappears.
    update();
}

bool TTextLbl::focusNextPrevChild(bool next) {
    const int focused = FocusedLink();
    if (focused >= 0) {
        // Tab steps through the links and leaves the label only past either end. For example, with
        // three links and link 2 focused, Tab gives 3, which is out of range, so QWidget moves
        // focus on.
        const int to = focused + (next ? 1 : -1);
        if (to >= 0 && to < static_cast<int>(links_.size())) {
            FocusLink(to);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}

void TTextLbl::mouseMoveEvent(QMouseEvent* event) {
    Guarded([this, event] {
        const QPoint at = event->position().toPoint();
        // The engine picks the cursor for the point under the mouse, and ApplyCursor shows it.
        layout_.MouseMove(at.x(), at.y());
        ApplyCursor();
    });
    QWidget::mouseMoveEvent(event);
}

void TTextLbl::mousePressEvent(QMouseEvent* event) {
    // The press is accepted so it does not reach the parent widget.
    event->accept();
    Guarded([this, event] {
        // Prepare runs first so the engine has the current bounds and forwarders when it handles
        // the press.
        Prepare();
        const QPoint at = event->position().toPoint();
        layout_.MouseDown(at.x(), at.y());
        ApplyCursor();
    });
}

void TTextLbl::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    // A click counts only for the left button released inside the label, so pressing and then
    // dragging out cancels it.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) return;
    if (OnClick) Guarded([this] { OnClick(this); });
}

void TTextLbl::moveEvent(QMoveEvent* event) {
    // Geometry changes made through Qt reach the engine here; changes made by the engine return
    // through ApplyBounds.
    SyncBounds();
    QWidget::moveEvent(event);
}

void TTextLbl::resizeEvent(QResizeEvent* event) {
    SyncBounds();
    QWidget::resizeEvent(event);
}

// Shown, the label knows its parent's size: it takes the size its text needs at once.
void TTextLbl::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Invalidated();
}

// A label that waited for its paint to size itself would first be drawn cut at the size it was
// declared with; it takes its size before, so the first picture of a screen is whole.
void TTextLbl::Invalidated() {
    update();
    // Fitting can change the bounds and cause another invalidation, and fitting_ stops that from
    // fitting again. A hidden label is only scheduled for repaint; its fit waits for showEvent.
    if (fitting_ || !isVisible()) return;
    fitting_ = true;
    Guarded([this] {
        WithMeasuringCanvas([this](TTextCanvas& canvas) { layout_.Fit(canvas); });
    });
    fitting_ = false;
}

void TTextLbl::Guarded(const std::function<void()>& action) noexcept {
    // Handler and layout errors go through platform::ReportErrors with the label's dialogs; this
    // method is declared noexcept.
    platform::ReportErrors(dialogs_, action);
}

void TTextLbl::Prepare() {
    SyncBounds();
    const QWidget* parent = parentWidget();
    // Without a parent, the engine is given no parent height at all, rather than zero.
    layout_.SetParentClientHeight(parent ? std::optional<int>(parent->contentsRect().height())
                                         : std::nullopt);
    layout_.SetDisplayHeight(screen() ? screen()->geometry().height() : 0);
    // The forwarders are set on every Prepare, so handlers assigned or cleared after construction
    // reach the engine.
    layout_.OnJumpClick = Forwarder(OnJumpClick);
    layout_.OnScreenClick = Forwarder(OnScreenClick);
    layout_.OnScreenTag = Forwarder(OnScreenTag);
    layout_.OnCheckTag = Forwarder(OnCheckTag);
    layout_.OnColorTag = Forwarder(OnColorTag);
}

void TTextLbl::SyncBounds() { layout_.SetBounds({x(), y(), width(), height()}); }

void TTextLbl::ApplyBounds() {
    const TLabelBounds& bounds = layout_.Bounds();
    setGeometry(bounds.Left, bounds.Top, bounds.Width, bounds.Height);
}

void TTextLbl::ApplyCursor() {
    // The cursors map one to one; crDefault unsets the cursor, so the parent's cursor shows
    // through.
    switch (layout_.Cursor()) {
        case TCursor::crHandPoint:
            setCursor(Qt::PointingHandCursor);
            break;
        case TCursor::crIBeam:
            setCursor(Qt::IBeamCursor);
            break;
        case TCursor::crDefault:
            unsetCursor();
            break;
    }
}

}  // namespace ftb::controls
