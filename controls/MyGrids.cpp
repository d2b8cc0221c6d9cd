/*
 * A table control whose row 0 is its title row and whose data rows 1 and up sit in table rows 0
 * and up, edited through one line edit laid over the current cell. The editor is the grid's focus
 * proxy. Its key, focus and mouse events reach the grid's Editor handlers through Guarded, and
 * each change of its text goes straight into the current cell. Text crosses Win-1252 conversion in
 * Cells and SetCells, and titles keep the screens' carriage returns in a role of their own.
 */
#include "controls/MyGrids.h"

#include "platform/KeyboardFocus.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>
#include <exception>

#include "platform/KeyboardFocus.h"
#include "platform/QtText.h"

namespace ftb::controls {
namespace {

// The row count includes the title row, so the table starts with four data rows.
constexpr int kDefaultColCount = 5;
constexpr int kDefaultRowCount = 5;
constexpr int kDefaultColWidth = 64;
constexpr int kDefaultRowHeight = 20;

// The title as the screens wrote it, a carriage return where a new title line starts.
constexpr int kStoredTitleRole = Qt::UserRole + 1;

// A column title: the screens read and write it as they wrote it, while a view, a screen reader
// among them, reads its words, the line breaks as spaces.
class TTitleItem : public QTableWidgetItem {
public:
    // Views get Words of the stored title, while kStoredTitleRole gives the stored text: a title
    // of "Start", a CR and "date" shows as "Start date" but keeps its CR for the screens.
    QVariant data(int role) const override {
        if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::AccessibleTextRole)
            return Words(QTableWidgetItem::data(Qt::DisplayRole).toString());
        if (role == kStoredTitleRole) return QTableWidgetItem::data(Qt::DisplayRole);
        return QTableWidgetItem::data(role);
    }
    QTableWidgetItem* clone() const override { return new TTitleItem(*this); }

    // Control characters, the CR among them, become spaces; simplified then trims the ends and
    // folds runs of spaces into one.
    static QString Words(QString title) {
        for (QChar& c : title)
            if (c.category() == QChar::Other_Control) c = u' ';
        return title.simplified();
    }
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TInplaceEdit

TInplaceEdit::TInplaceEdit(TMyGrid& grid) : QLineEdit(grid.viewport()), grid_(grid) {
    setFrame(false);
    setMouseTracking(true);
}

// A right text margin the width of a scroll bar keeps the typed text clear of the button; setting
// the same kind again does nothing.
void TInplaceEdit::SetButtonKind(TButtonKind kind) {
    if (kind == buttonKind_) return;
    buttonKind_ = kind;
    const int width = kind == bkNone ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    setTextMargins(0, 0, width, 0);
    update();
}

QRect TInplaceEdit::ButtonRect() const {
    if (buttonKind_ == bkNone) return {};
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    return {rect().right() - width + 1, 0, width, height()};
}

bool TInplaceEdit::event(QEvent* event) {
    // Tab moves between the grid's cells; Ctrl+Tab and Ctrl+Shift+Tab leave the grid for the
    // next or the previous control.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        if (tab && (key->modifiers() & Qt::ControlModifier)) {
            const bool back =
                key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
            platform::FocusBeyond(grid_, !back);
            return true;
        }
        // Plain Tab and Shift+Tab go to keyPressEvent here, since QWidget::event would otherwise
        // spend them on moving the focus.
        if (tab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

// The grid tries its navigation keys first and hands the rest back to the editor's
// DefaultKeyPress.
void TInplaceEdit::keyPressEvent(QKeyEvent* event) {
    grid_.Guarded([&] { grid_.EditorKeyDown(event); });
}

void TInplaceEdit::keyReleaseEvent(QKeyEvent* event) {
    grid_.Guarded([&] { grid_.EditorKeyUp(event); });
}

void TInplaceEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // After DetachFromGrid, called from the grid's destructor, focus changes no longer reach the
    // grid.
    if (!detached_) grid_.Guarded([&] { grid_.EditorFocusIn(event); });
}

void TInplaceEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    if (!detached_) grid_.Guarded([&] { grid_.EditorFocusOut(event); });
}

void TInplaceEdit::mousePressEvent(QMouseEvent* event) {
    // A press on the button leaves the caret and selection alone but still reaches the grid.
    if (!OverButton(event->position().toPoint())) QLineEdit::mousePressEvent(event);
    grid_.Guarded([&] { grid_.EditorMousePress(event); });
}

void TInplaceEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (!OverButton(event->position().toPoint())) QLineEdit::mouseReleaseEvent(event);
    grid_.Guarded([&] { grid_.EditorMouseRelease(event); });
}

void TInplaceEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click on the button is not a second click.
    if (!OverButton(event->position().toPoint())) QLineEdit::mouseDoubleClickEvent(event);
}

void TInplaceEdit::mouseMoveEvent(QMouseEvent* event) {
    setCursor(OverButton(event->position().toPoint()) ? Qt::ArrowCursor : Qt::IBeamCursor);
    QLineEdit::mouseMoveEvent(event);
}

// The button is drawn over the strip the text margin keeps free: a raised panel with a down arrow
// for bkDropDown, and three dots for any other kind.
void TInplaceEdit::paintEvent(QPaintEvent* event) {
    QLineEdit::paintEvent(event);
    if (buttonKind_ == bkNone) return;
    QPainter painter(this);
    QStyleOptionButton button;
    button.initFrom(this);
    button.rect = ButtonRect();
    button.state |= QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &button, &painter, this);
    if (buttonKind_ == bkDropDown) {
        QStyleOption arrow = button;
        arrow.rect = button.rect.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    } else {
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(button.rect, Qt::AlignCenter, QStringLiteral("..."));
    }
}

// ---------------------------------------------------------------------------------------------
// TTitleRow

TTitleRow::TTitleRow(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    setSectionsClickable(false);
    setHighlightSections(false);
}

// Draws the stored title rather than the display words, its CRs as line breaks, word-wrapped from
// the top inside a 4 by 2 pixel inset; only the horizontal part of its alignment is kept, and with
// no model the title is empty.
void TTitleRow::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
    painter->save();
    painter->fillRect(rect, palette().color(QPalette::Button));
    painter->setPen(palette().color(QPalette::Mid));
    painter->drawLine(rect.topRight(), rect.bottomRight());
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
    const QAbstractItemModel* data = model();
    QString title =
        data ? data->headerData(logicalIndex, Qt::Horizontal, kStoredTitleRole).toString()
             : QString();
    title.replace(QChar(u'\r'), QChar(u'\n'));  // a CR starts a new title line
    const int alignment =
        data ? data->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt() : 0;
    painter->setPen(Qt::black);
    painter->setFont(font());
    painter->drawText(rect.adjusted(4, 2, -4, -2),
                      (alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop | Qt::TextWordWrap,
                      title);
    painter->restore();
}

// ---------------------------------------------------------------------------------------------
// TMyGrid

TMyGrid::TMyGrid(QWidget* parent, platform::Dialogs& dialogs)
    : QTableWidget(kDefaultRowCount - 1, kDefaultColCount, parent),
      dialogs_(dialogs),
      editor_(new TInplaceEdit(*this)),
      tabStops_(kDefaultColCount, true) {
    setHorizontalHeader(new TTitleRow(this));
    verticalHeader()->hide();
    // Minimum sizes of 1 match the row height and title height setters, which clamp to at least 1.
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
    SetDefaultRowHeight(kDefaultRowHeight);
    setSelectionMode(QAbstractItemView::NoSelection);
    // Qt's own cell editors never open and Tab is not used by the view: the in-place editor does
    // all editing and navigation.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setFocusProxy(editor_);
    connect(editor_, &QLineEdit::textChanged, this, &TMyGrid::EditorTextChanged);
    // A resized row or column carries the editor along with its cell.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceEditor(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceEditor(); });
    // Starts on the first column of the first data row.
    SetCurrentCell(0, 1);
}

// The editor keeps the focus until the widgets below the grid are destroyed, which happens
// after the grid has ceased to be one.
TMyGrid::~TMyGrid() { editor_->DetachFromGrid(); }

// Each event handler of the grid and its editor runs here under platform::ReportErrors with the
// grid's dialogs, inside a noexcept function.
void TMyGrid::Guarded(const std::function<void()>& handler) noexcept {
    platform::ReportErrors(dialogs_, handler);
}

// At least one column, and new columns start as tab stops. A current column that is cut off moves
// to the last one: col_ 4 with a count of 3 goes to 2.
void TMyGrid::SetColCount(int count) {
    count = std::max(count, 1);
    setColumnCount(count);
    tabStops_.resize(static_cast<std::size_t>(count), true);
    if (col_ >= count) SetCurrentCell(count - 1, row_);
}

// At least the title row and one data row; the table holds one fewer, so a count of 5 gives four
// table rows.
void TMyGrid::SetRowCount(int count) {
    count = std::max(count, 2);
    setRowCount(count - 1);
    if (row_ >= count) SetCurrentCell(col_, count - 1);
}

// Grid row r is table row r - 1; with create, a missing item is made empty.
QTableWidgetItem* TMyGrid::DataItem(int col, int row, bool create) {
    QTableWidgetItem* cell = item(row - 1, col);
    if (!cell && create) {
        cell = new QTableWidgetItem;
        setItem(row - 1, col, cell);
    }
    return cell;
}

// Row 0 reads the stored title, CRs included, not the spaced words.
std::string TMyGrid::Cells(int col, int row) const {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return {};
    if (row == 0) {
        const QTableWidgetItem* title = horizontalHeaderItem(col);
        return title ? platform::ToWin1252(title->data(kStoredTitleRole).toString())
                     : std::string();
    }
    const QTableWidgetItem* cell = item(row - 1, col);
    return cell ? platform::ToWin1252(cell->text()) : std::string();
}

void TMyGrid::SetCells(int col, int row, std::string_view text) {
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return;
    const QString qtext = platform::FromWin1252(text);
    if (row == 0) {
        QTableWidgetItem* title = horizontalHeaderItem(col);
        if (!title) {
            title = new TTitleItem;
            setHorizontalHeaderItem(col, title);
        }
        title->setText(qtext);
        if (col == col_) NameEditor();
        return;
    }
    DataItem(col, row, true)->setText(qtext);
    // The editor follows a write to the current cell. loadingEditor_ stops EditorTextChanged from
    // writing it back, and an equal text is left alone so the caret stays where it is.
    if (col == col_ && row == row_ && editor_->text() != qtext) {
        loadingEditor_ = true;
        editor_->setText(qtext);
        loadingEditor_ = false;
    }
}

void TMyGrid::EditorTextChanged(const QString& text) {
    if (loadingEditor_) return;
    // Each keystroke lands in the cell at once, so Cells reads what is being typed.
    DataItem(col_, row_, true)->setText(text);
}

int TMyGrid::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TMyGrid::SetDefaultRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(std::max(height, 1));
    PlaceEditor();
}

// A hidden column reports -1, and a negative width hides the column instead of sizing it.
int TMyGrid::ColWidths(int col) const {
    if (col < 0 || col >= ColCount()) return 0;
    return isColumnHidden(col) ? -1 : columnWidth(col);
}

void TMyGrid::SetColWidths(int col, int width) {
    if (col < 0 || col >= ColCount()) return;
    setColumnHidden(col, width < 0);
    if (width >= 0) setColumnWidth(col, width);
}

bool TMyGrid::TabStops(int col) const {
    return col >= 0 && col < ColCount() && tabStops_[static_cast<std::size_t>(col)];
}

void TMyGrid::SetTabStops(int col, bool on) {
    if (col >= 0 && col < ColCount()) tabStops_[static_cast<std::size_t>(col)] = on;
}

int TMyGrid::TitleRowHeight() const { return horizontalHeader()->height(); }

void TMyGrid::SetTitleRowHeight(int height) {
    horizontalHeader()->setFixedHeight(std::max(height, 1));
    PlaceEditor();
}

// Accepts every cell; MoveCurrent passes its target by reference and clamps whatever comes back.
bool TMyGrid::SelectCell(int&, int&) { return true; }

void TMyGrid::MoveCurrent(int col, int row) {
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return;
    if (col == col_ && row == row_) return;
    if (!SelectCell(col, row)) return;
    SetCurrentCell(std::clamp(col, 0, ColCount() - 1), std::clamp(row, 1, RowCount() - 1));
}

void TMyGrid::SetCurrentCell(int col, int row) {
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return;
    col_ = col;
    row_ = row;
    // loadingEditor_ keeps the load from counting as an edit, and selectAll lets the first key
    // replace the text.
    loadingEditor_ = true;
    editor_->setText(platform::FromWin1252(Cells(col, row)));
    loadingEditor_ = false;
    editor_->selectAll();
    NameEditor();
    // NoUpdate moves Qt's current index without touching the selection.
    setCurrentCell(row - 1, col, QItemSelectionModel::NoUpdate);
    scrollTo(model()->index(row - 1, col));
    PlaceEditor();
}

// A screen reader entering a cell hears its column title and row, as a sighted person reads them.
void TMyGrid::NameEditor() {
    const QTableWidgetItem* title = horizontalHeaderItem(col_);
    const QString words = title != nullptr ? title->text() : QString();
    // A title of "Amount" on row 3 gives "Amount, row 3"; with no title it gives "row 3".
    editor_->setAccessibleName(words.isEmpty() ? QStringLiteral("row %1").arg(row_)
                                               : QStringLiteral("%1, row %2").arg(words).arg(row_));
}

void TMyGrid::PlaceEditor() {
    if (row_ < 1 || row_ >= RowCount() || col_ >= ColCount()) {
        editor_->hide();
        return;
    }
    const QRect cell = visualRect(model()->index(row_ - 1, col_));
    editor_->setGeometry(cell.adjusted(0, 0, -1, -1));
    // Until the grid is first shown and laid out every cell is empty; the editor stays shown
    // meanwhile, so that it can take the focus a screen gives the grid as it opens.
    editor_->setVisible(!cell.isEmpty() || !isVisible());
}

void TMyGrid::updateGeometries() {
    QTableWidget::updateGeometries();
    PlaceEditor();
}

void TMyGrid::scrollContentsBy(int dx, int dy) {
    QTableWidget::scrollContentsBy(dx, dy);
    PlaceEditor();
}

void TMyGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    PlaceEditor();
}

void TMyGrid::InsertGridRow(int index) {
    // Index RowCount() appends. The current row number is kept, so the editor reloads from
    // whatever row now has that number.
    index = std::clamp(index, 1, RowCount());
    insertRow(index - 1);
    SetCurrentCell(col_, row_);
}

void TMyGrid::RemoveGridRow(int index) {
    if (index < 1 || index >= RowCount()) return;
    // The last data row is never removed; its cells are emptied instead.
    if (RowCount() == 2) {
        for (int col = 0; col < ColCount(); ++col) SetCells(col, 1, "");
        return;
    }
    removeRow(index - 1);
    SetCurrentCell(col_, std::min(row_, RowCount() - 1));
}

bool TMyGrid::NavigationKey(QKeyEvent* event) {
    const int lastCol = ColCount() - 1, lastRow = RowCount() - 1;
    // Left and Right leave the cell from the edge of its text, or when all of it is selected.
    const qsizetype length = editor_->text().size();
    const qsizetype selStart =
        editor_->hasSelectedText() ? editor_->selectionStart() : editor_->cursorPosition();
    const qsizetype selEnd =
        editor_->hasSelectedText() ? editor_->selectionEnd() : editor_->cursorPosition();
    // For "abc" with all of it selected, start 0 and end 3 make both sides true; a caret at 3 with
    // nothing selected gives only rightSide.
    const bool leftSide = selStart == 0 && (selEnd == 0 || selEnd == length);
    const bool rightSide = (selStart == 0 || selStart == selEnd) && selEnd == length;
    switch (event->key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab: {
            const bool back =
                event->key() == Qt::Key_Backtab || (event->modifiers() & Qt::ShiftModifier);
            int col = col_, row = row_;
            // Steps one column at a time, wrapping across rows and from the last row back to row
            // 1, until it reaches a tab stop or the starting column, so a grid without tab stops
            // cannot loop forever. Forward from column 2 of 3 on row 1 lands on column 0, row 2.
            do {
                if (back) {
                    if (--col < 0) {
                        col = lastCol;
                        if (--row < 1) row = lastRow;
                    }
                } else if (++col > lastCol) {
                    col = 0;
                    if (++row > lastRow) row = 1;
                }
            } while (!TabStops(col) && col != col_);
            MoveCurrent(col, row);
            return true;
        }
        case Qt::Key_Up:
            // At the first or last row the target is the current cell, which MoveCurrent ignores.
            MoveCurrent(col_, std::max(row_ - 1, 1));
            return true;
        case Qt::Key_Down:
            MoveCurrent(col_, std::min(row_ + 1, lastRow));
            return true;
        case Qt::Key_Left:
            if (!leftSide) return false;
            MoveCurrent(std::max(col_ - 1, 0), row_);
            return true;
        case Qt::Key_Right:
            if (!rightSide) return false;
            MoveCurrent(std::min(col_ + 1, lastCol), row_);
            return true;
        default:
            return false;
    }
}

void TMyGrid::EditorKeyDown(QKeyEvent* event) {
    if (!NavigationKey(event)) editor_->DefaultKeyPress(event);
}

void TMyGrid::EditorKeyUp(QKeyEvent*) {}
void TMyGrid::EditorFocusIn(QFocusEvent*) {}
void TMyGrid::EditorFocusOut(QFocusEvent*) {}
void TMyGrid::EditorMousePress(QMouseEvent*) {}
void TMyGrid::EditorMouseRelease(QMouseEvent*) {}

// The base handler is not called, so Qt's selection and editing never see the press; only a left
// click on a cell focuses the editor and moves there.
void TMyGrid::mousePressEvent(QMouseEvent* event) {
    Guarded([&] {
        const QModelIndex cell = indexAt(event->position().toPoint());
        if (event->button() != Qt::LeftButton || !cell.isValid()) return;
        editor_->setFocus(Qt::MouseFocusReason);
        MoveCurrent(cell.column(), cell.row() + 1);
    });
}

}  // namespace ftb::controls
