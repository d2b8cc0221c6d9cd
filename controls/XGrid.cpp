/*
 * Runs an editing grid whose columns are set up from specification strings (type, title, allowed
 * characters, range, pick list), with row 0 as the title row and data from row 1. Keys, mouse and
 * focus of the in-place editor reach the grid through the Editor* methods. Each cell is checked
 * and normalised when it is left (CheckCurrentCell), and may be refused. `current_` holds a copy
 * of the current column's spec, which the typing rules and checks read. The pick list is a
 * focus-less popup whose keys come through EditorKeyDown; the application-wide event filter is
 * installed only while it is open. `inMessage_` and `settingFocus_` mark focus changes the grid
 * causes itself, so the focus handlers ignore them.
 */
#include "controls/XGrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>

#include "controls/PasteRoute.h"
#include "controls/TaxEditText.h"
#include "controls/core/IdChecks.h"
#include "platform/Beep.h"
#include "platform/QtText.h"

namespace ftb::controls {
namespace {

using data::TextList;

// Type-ahead in the pick list keeps at most this many characters.
constexpr std::size_t kMaxSearchText = 32;
// A pause between keys longer than 2000 ms (two seconds) starts a new pick-list search.
constexpr long long kSearchPauseMs = 2000;

// The spec for column indexes outside the grid; it is parsed once, on first use.
const TColumnSpec& DefaultColumn() {
    static const TColumnSpec spec = ParseColumnSpec(kDefaultColumnSpec);
    return spec;
}

// True for an empty text, or one holding only spaces and control characters (byte values up to
// 32).
bool IsBlankText(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// Rounds to the nearest integer, e.g. 5 at 3/2 is 7.5, which gives 8; 100 at 3/2 gives 150.
int Scaled(int value, int multiplier, int divisor) {
    return static_cast<int>(std::lround(static_cast<double>(value) * multiplier / divisor));
}

// A numeric cell after its value passed the check.
std::string NumericCellText(long double value, int decimals) {
    // A value whose magnitude is below kExplicitZero is stored as an empty cell. CheckNumber
    // raises a zero entry to kExplicitZero itself, so a typed zero passes the `<` test and is
    // formatted, not blanked.
    if (decimals > 0 && std::fabs(value) > data::kExplicitZero)
        value = AdjustFraction(value, decimals, true);
    if (std::fabs(value) < data::kExplicitZero) return {};
    return FormatFixed(value, decimals);
}

// Lower-cases through QString so that Windows-1252 letters outside ASCII fold too, then converts
// back.
std::string Lowered(const std::string& text) {
    return platform::ToWin1252(platform::FromWin1252(text).toLower());
}

// Whether sorting must swap two adjacent rows: the first key column whose texts differ decides.
bool ShouldSwap(const TXGrid& grid, const std::vector<int>& keys, const TextList& upper,
                const TextList& lower) {
    // Key columns are tried in the given order; a tie on every key leaves the rows in place, so
    // equal rows keep their order.
    for (int key : keys) {
        const std::string& up = upper[static_cast<std::size_t>(key)];
        const std::string& low = lower[static_cast<std::size_t>(key)];
        if (up == low) continue;
        // A non-empty upper cell is never moved below an empty lower one.
        if (low.empty()) return false;
        if (up.empty()) return true;  // empty cells sort last
        switch (grid.Column(key).type) {
            case ctNumeric:
                // Texts that do not parse count as 0, e.g. "12" above "abc" swaps, since 12 > 0.
                return TextToNumberDef(up, 0) > TextToNumberDef(low, 0);
            case ctDate: {
                const auto upDate = data::ParseDate(up), lowDate = data::ParseDate(low);
                // If either date does not parse, the rows stay as they are.
                return upDate && lowDate && *lowDate < *upDate;
            }
            case ctText:
                return Lowered(up) > Lowered(low);
            // ABN and TFN columns never reorder rows; a later key column cannot decide either,
            // since this returns at once.
            case ctABN:
            case ctTFN:
                return false;
        }
    }
    return false;
}

// Sets a flag for a scope: a modal box of the grid, or a focus change the grid makes itself,
// whose focus events are not the user's.
class FlagScope {
  public:
    // Keeps the previous value and restores it on destruction, so nested scopes leave the flag set
    // until the outermost one ends.
    explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = old_; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

  private:
    bool& flag_;
    bool old_;
};

// Data cells: text 3 pixels in from the left (numeric columns: from the right), centred
// vertically and wrapped at words; a Button column shows an inactive arrow at the right edge.
class TCellPainter : public QStyledItemDelegate {
  public:
    // The grid becomes the delegate's Qt parent and so deletes it.
    explicit TCellPainter(TXGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const TColumnSpec& spec = grid_.Column(index.column());
        QRect area = option.rect;
        painter->save();
        // A Button column reserves a strip as wide as a scroll bar on the right, draws the arrow
        // inset 3 pixels, and the text is laid out in the rest.
        if (spec.button) {
            const int width = grid_.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
            QStyleOption arrow;
            arrow.rect = QRect(area.right() - width + 1, area.top(), width, area.height())
                             .adjusted(3, 3, -3, -3);
            arrow.palette = option.palette;
            arrow.state = QStyle::State_None;
            grid_.style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, painter);
            area.setRight(area.right() - width);
        }
        painter->setPen(option.palette.color(QPalette::Text));
        const int horizontal = spec.type == ctNumeric ? Qt::AlignRight : Qt::AlignLeft;
        painter->drawText(area.adjusted(3, 0, -3, 0),
                          horizontal | Qt::AlignVCenter | Qt::TextWordWrap,
                          index.data().toString());
        painter->restore();
    }

  private:
    TXGrid& grid_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------
// TPickList

TPickList::TPickList(TXGrid& grid) : QListWidget(&grid), grid_(grid) {
    // A frameless tool window that never takes the focus, so the in-place editor keeps the
    // keyboard and the list's keys arrive through EditorKeyDown and PicklistKey.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
}

// The base handler runs first, so the row under the mouse is current before a left release takes
// it through the grid.
void TPickList::mouseReleaseEvent(QMouseEvent* event) {
    QListWidget::mouseReleaseEvent(event);
    grid_.Guarded([&] {
        if (event->button() != Qt::LeftButton) return;
        if (const QListWidgetItem* under = itemAt(event->position().toPoint()))
            grid_.TakePicklistItem(row(under));
    });
}

// ---------------------------------------------------------------------------------------------
// TXGrid: construction and column specifications

TXGrid::TXGrid(QWidget* parent, platform::Dialogs& dialogs)
    : TMyGrid(parent, dialogs), pickList_(new TPickList(*this)) {
    // A millisecond clock for pick-list type-ahead, built on a steady clock so that changes of the
    // wall time do not matter.
    MilliClock = [] {
        using namespace std::chrono;
        return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    };
    // The grid owns the delegate and the pick list as their Qt parent.
    setItemDelegate(new TCellPainter(*this));
    horizontalHeader()->setMouseTracking(true);
    horizontalHeader()->viewport()->setMouseTracking(true);
    // Mouse moves over the header reach eventFilter, which shows the column hints.
    horizontalHeader()->viewport()->installEventFilter(this);
    // A paste into the editor goes through TypeText, so it meets the same character checks as
    // typing.
    new TPasteRoute(InplaceEditor(), [this](const QString& text) { Guarded([&] { TypeText(text); }); });
    ParseColumns(0);
    SetTitleLines(1);
    // Sets up the editor's read-only state and button for the starting column.
    MakeColumnCurrent(Col());
}

// The application filter is installed only while the pick list is open; removing it here keeps it
// from outliving the grid.
TXGrid::~TXGrid() { qApp->removeEventFilter(this); }

// The column specs are parsed again once the screen description has set the grid's properties.
void TXGrid::Loaded() {
    ParseColumns(0);
    ShowColHints = ParentShowHint;
    MakeColumnCurrent(Col());
}

// Parses the specs of columns from `from` onward and keeps the rest. `columns_` always grows or
// shrinks to ColCount first, so Column() can index it directly.
void TXGrid::ParseColumns(int from) {
    columns_.resize(static_cast<std::size_t>(ColCount()));
    for (int col = std::max(from, 0); col < ColCount(); ++col) {
        const auto index = static_cast<std::size_t>(col);
        TColumnSpec spec = ParseColumnSpec(
            index < display_.size() ? std::string_view(display_[index]) : kDefaultColumnSpec);
        SetCells(col, 0, spec.title);
        // Indexed by titleAlignment: 0 left, 1 right, 2 centred.
        static constexpr Qt::Alignment kAlignments[] = {Qt::AlignLeft, Qt::AlignRight,
                                                        Qt::AlignHCenter};
        // As a plain number: a QFlags value would register its meta type with an interface
        // that lives in this library, which a host may unload and load again.
        horizontalHeaderItem(col)->setData(Qt::TextAlignmentRole,
                                           kAlignments[spec.titleAlignment].toInt());
        // Calculated columns are no tab stops, so NextTabStop skips them.
        SetTabStops(col, !spec.calculated);
        columns_[index] = std::move(spec);
    }
}

// Only the columns added by the count change are parsed; existing ones keep their specs and any
// read-only changes.
void TXGrid::SetColCount(int count) {
    const int before = ColCount();
    TMyGrid::SetColCount(count);
    ParseColumns(before);
    MakeColumnCurrent(Col());
}

// An index outside the grid, -1 included, gives the default spec instead of failing.
const TColumnSpec& TXGrid::Column(int col) const {
    if (col < 0 || static_cast<std::size_t>(col) >= columns_.size()) return DefaultColumn();
    return columns_[static_cast<std::size_t>(col)];
}

// -1 when every column is calculated.
int TXGrid::LastEditableColumn() const {
    for (int col = ColCount() - 1; col >= 0; --col)
        if (!Column(col).calculated) return col;
    return -1;
}

// The title row is line height times lines plus 4 pixels, e.g. 16-pixel lines and 2 lines give 36.
void TXGrid::SetTitleLines(int lines) {
    titleLines_ = std::clamp(lines, 0, 255);
    SetTitleRowHeight(QFontMetrics(font()).height() * titleLines_ + 4);
}

void TXGrid::SetColumnReadOnly(int col, bool on) {
    if (col < 0 || col >= ColCount()) return;
    columns_[static_cast<std::size_t>(col)].readOnly = on;
    // Refreshes the editor's state when the column is the current one.
    if (col == Col()) MakeColumnCurrent(col);
}

bool TXGrid::ColumnReadOnly(int col) const { return Column(col).readOnly; }

// Copies the spec into `current_`, then sets the editor to match: read-only for calculated or
// read-only columns, no context menu for read-only ones, and a drop-down, ellipsis or no button.
void TXGrid::MakeColumnCurrent(int col) {
    current_ = Column(col);
    TInplaceEdit& editor = InplaceEditor();
    editor.setReadOnly(current_.calculated || current_.readOnly);
    editor.setContextMenuPolicy(current_.readOnly ? Qt::NoContextMenu : Qt::DefaultContextMenu);
    editor.SetButtonKind(current_.IsPicklistColumn()   ? TInplaceEdit::bkDropDown
                         : current_.IsEllipsisColumn() ? TInplaceEdit::bkEllipsis
                                                       : TInplaceEdit::bkNone);
}

void TXGrid::ScaleBy(int multiplier, int divisor) {
    // A non-positive term would divide by zero or flip sizes, so the call does nothing.
    if (multiplier <= 0 || divisor <= 0) return;
    // Measured before the font changes, so the title row below scales the old line height.
    const int lineHeight = QFontMetrics(font()).height();
    for (int col = 0; col < ColCount(); ++col) {
        const int width = ColWidths(col);
        // A width of -1 is kept as it is.
        if (width != -1) SetColWidths(col, Scaled(width, multiplier, divisor));
    }
    SetDefaultRowHeight(Scaled(DefaultRowHeight(), multiplier, divisor));
    const QRect bounds = geometry();
    setGeometry(bounds.x(), Scaled(bounds.y(), multiplier, divisor),
                Scaled(bounds.width(), multiplier, divisor),
                Scaled(bounds.height(), multiplier, divisor));
    QFont scaled = font();
    // A font set in pixels has no point size (reported as -1 by Qt), so the pixel size scales
    // instead; both stay at least 1.
    if (scaled.pointSize() > 0)
        scaled.setPointSize(std::max(1, Scaled(scaled.pointSize(), multiplier, divisor)));
    else
        scaled.setPixelSize(std::max(1, Scaled(scaled.pixelSize(), multiplier, divisor)));
    setFont(scaled);
    SetTitleRowHeight((Scaled(lineHeight, multiplier, divisor) + 4) * titleLines_);
}

// ---------------------------------------------------------------------------------------------
// Text form, rows and sorting

void TXGrid::SaveToList(TextList& list) const {
    // Writes the data rows flat, row after row, ColCount cells each; the title row and rows that
    // are all blank are left out.
    list.clear();
    for (int row = 1; row < RowCount(); ++row) {
        TextList cells;
        bool blank = true;
        for (int col = 0; col < ColCount(); ++col) {
            cells.push_back(Cells(col, row));
            blank = blank && IsBlankText(cells.back());
        }
        if (!blank) list.insert(list.end(), cells.begin(), cells.end());
    }
}

// Reads a flat list of ColCount cells per row into rows 1 onward, adding rows as needed. A short
// last row is padded with empty cells, and every row after the data is emptied, so a null list
// empties the whole grid.
void TXGrid::LoadFromList(const TextList* list) {
    const auto width = static_cast<std::size_t>(ColCount());
    int row = 1;
    if (list) {
        for (std::size_t first = 0; first < list->size(); first += width, ++row) {
            if (row >= RowCount()) SetRowCount(row + 1);
            for (std::size_t col = 0; col < width; ++col) {
                const std::size_t at = first + col;
                SetCells(static_cast<int>(col), row,
                         at < list->size() ? (*list)[at] : std::string());
            }
        }
    }
    for (; row < RowCount(); ++row)
        for (int col = 0; col < ColCount(); ++col) SetCells(col, row, "");
}

void TXGrid::InsertRow(int index) {
    // The pick list belongs to the current cell, so it is closed before the rows shift.
    ClosePicklist();
    InsertGridRow(index);
    modified_ = true;
}

void TXGrid::DeleteRow(int index) {
    // Row 0 holds the titles and is never removed.
    if (index < 1 || index >= RowCount()) return;
    ClosePicklist();
    RemoveGridRow(index);
    modified_ = true;
}

void TXGrid::AppendRow() { SetRowCount(RowCount() + 1); }

// Keys are column numbers separated by commas, leading spaces allowed, e.g. " 2, 0" sorts by
// column 2, then column 0. Entries that do not parse or are out of range are dropped; with no
// keys, no rows move.
void TXGrid::SortRows(const std::string& keys) {
    std::vector<int> keyColumns;
    for (const std::string& part : SplitText(keys, ',')) {
        const std::size_t start = std::min(part.find_first_not_of(' '), part.size());
        int col = -1;
        const auto read = std::from_chars(part.data() + start, part.data() + part.size(), col);
        if (read.ec == std::errc() && col >= 0 && col < ColCount()) keyColumns.push_back(col);
    }
    TextList form;
    // Works on the text form, so blank rows drop out here and LoadFromList leaves them empty at
    // the bottom afterwards.
    SaveToList(form);
    const auto width = static_cast<std::size_t>(ColCount());
    std::vector<TextList> rows;
    for (std::size_t first = 0; first < form.size(); first += width)
        rows.emplace_back(form.begin() + static_cast<std::ptrdiff_t>(first),
                          form.begin() + static_cast<std::ptrdiff_t>(first + width));
    // Passes of adjacent swaps until one swaps nothing; a row never needs more passes than there
    // are rows, which also bounds the passes should the comparison not be a consistent order.
    for (std::size_t pass = 0; pass <= rows.size(); ++pass) {
        bool swapped = false;
        for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
            if (ShouldSwap(*this, keyColumns, rows[i], rows[i + 1])) {
                std::swap(rows[i], rows[i + 1]);
                swapped = true;
            }
        }
        if (!swapped) break;
    }
    form.clear();
    for (const TextList& row : rows) form.insert(form.end(), row.begin(), row.end());
    LoadFromList(&form);
}

// ---------------------------------------------------------------------------------------------
// Moving between cells and the cell check

int TXGrid::NextTabStop(int col) const {
    // Searches forward from `col` and wraps, e.g. with 4 columns, starting at 3, and only column 1
    // a stop: 3 and 0 are skipped and 1 is returned.
    for (int step = 0; step < ColCount(); ++step) {
        const int candidate = (col + step) % ColCount();
        if (TabStops(candidate)) return candidate;
    }
    return col;  // no column is a tab stop
}

// True when a handler fills this pick-list column's items for each cell.
bool TXGrid::ScreenFillsList(int col) const {
    return OnPicklistDropdown && Column(col).buttonStyle == bsPicklist;
}

// The handler receives a copy of the column's items; whatever it leaves is stored back in the
// column spec and in `current_`.
void TXGrid::RaiseDropdown(QObject* sender, int col, int row) {
    TextList items = Column(col).items;
    OnPicklistDropdown(sender, col, row, items);
    if (col >= 0 && col < ColCount()) columns_[static_cast<std::size_t>(col)].items = items;
    current_.items = std::move(items);
}

// A column without an allowed set is not filtered; otherwise characters outside the set are
// removed from the stored cell.
void TXGrid::FilterCell(int col, int row) {
    const CharSet& allowed = Column(col).allowed;
    if (allowed.none()) return;
    const std::string text = Cells(col, row);
    const std::string filtered = FilterChars(text, allowed);
    if (filtered != text) SetCells(col, row, filtered);
}

void TXGrid::GoToCell(int col, int row) {
    // Row 0 and cells outside the grid are ignored.
    if (col < 0 || col >= ColCount() || row < 1 || row >= RowCount()) return;
    if (OnEnterCell) OnEnterCell(this, col, row);
    MakeColumnCurrent(col);
    FilterCell(col, row);
    SetCurrentCell(col, row);
    // The focus change is the grid's own, so EditorFocusIn ignores it.
    FlagScope focusing(settingFocus_);
    InplaceEditor().setFocus(Qt::OtherFocusReason);
}

// The current cell must pass its check first; if it does not, the move is refused and false is
// returned. The target is then clamped to the data area and moved on to a tab stop, and `col` and
// `row` return where the move lands.
bool TXGrid::SelectCell(int& col, int& row) {
    ClosePicklist();
    if (!CheckCurrentCell(col, row)) return false;
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, 1, RowCount() - 1);
    if (OnEnterCell) OnEnterCell(this, col, row);
    col = NextTabStop(col);
    MakeColumnCurrent(col);
    if (ScreenFillsList(col)) RaiseDropdown(this, col, row);
    FilterCell(col, row);
    return true;
}

// Beeps and shows the message while `inMessage_` is set, so focus events caused by the modal box
// are ignored. It always returns false, so callers can `return Refuse(...)`.
bool TXGrid::Refuse(const std::string& message) {
    platform::Beep();
    FlagScope box(inMessage_);
    Dialogs().Error(message);
    return false;
}

// Checks and normalises the cell being left; the target cell goes to OnExitCell, which can veto
// the move.
bool TXGrid::CheckCurrentCell(int& targetCol, int& targetRow) {
    const int col = Col(), row = Row();
    const bool screenList = ScreenFillsList(col);
    if (screenList) RaiseDropdown(this, col, row);
    const std::string text = Cells(col, row);
    // A list the screen fills holds the cell to what it offers at this row, even to nothing.
    if ((screenList || current_.ChecksPicklist()) && !text.empty()) {
        // Items are compared by their first maxLength characters, matching what TakePicklistItem
        // stores. A list the screen fills that comes back empty refuses any non-empty text.
        const auto length = static_cast<std::size_t>(current_.maxLength);
        const bool listed =
            std::any_of(current_.items.begin(), current_.items.end(),
                        [&](const std::string& item) { return item.substr(0, length) == text; });
        if (!listed) return Refuse("Entry must match one of the picklist entries");
    }
    if (!text.empty()) {
        switch (current_.type) {
            case ctText:
                break;
            case ctABN:
                if (!IsValidABN(text)) return Refuse("Invalid Australian Business Number (ABN)");
                // An accepted ABN or TFN is rewritten in its formatted form.
                SetCells(col, row, FormatABN(text));
                break;
            case ctTFN:
                if (!IsValidTFN(text)) return Refuse("Invalid Tax File Number (TFN)");
                SetCells(col, row, FormatTFN(text));
                break;
            case ctDate: {
                // A digit-only shorthand is expanded before parsing; if it cannot be expanded, the
                // text is parsed as typed.
                const auto date = data::ParseDate(data::ExpandDigitDate(text).value_or(text));
                if (!date) return Refuse("Enter date in dd/mm/yyyy format");
                lastDate_ = date;
                // A date whose day number is not positive leaves the cell empty.
                SetCells(col, row, data::DayNumber(*date) <= 0 ? "" : data::FormatDate(*date));
                break;
            }
            case ctNumeric:
                if (!CheckNumber(text)) return false;
                break;
        }
    }
    bool enterExitCell = true;
    // The handler can set `enterExitCell` to false to keep the focus in the cell.
    if (OnExitCell) OnExitCell(this, col, row, targetCol, targetRow, enterExitCell);
    return enterExitCell;
}

bool TXGrid::CheckNumber(const std::string& text) {
    const long double low = current_.minValue, high = current_.maxValue;
    // This first check reads the raw text, and text that does not parse counts as 0.
    if (current_.HasRange()) {
        const long double value = TextToNumberDef(text, 0);
        if (value < low || value > high) {
            return Refuse("Value must be between " + FormatGeneral(low) + " and " +
                          FormatGeneral(high));
        }
    }
    // The value is parsed from the allowed characters only; if those cannot be parsed, the cell is
    // emptied and refused.
    const std::string filtered = FilterChars(text, current_.allowed);
    long double value = 0;
    if (!filtered.empty()) {
        value = TextToNumberDef(filtered, std::numeric_limits<long double>::quiet_NaN());
        if (std::isnan(value)) {
            Refuse(text +
                   " is an invalid numeric entry. Please re-enter amount before continuing.");
            SetCells(Col(), Row(), "");
            return false;
        }
    }
    // Zero and values within kExplicitZero of it are stored as kExplicitZero, so NumericCellText
    // writes them rather than blanking the cell.
    if (std::fabs(value) <= data::kExplicitZero) value = data::kExplicitZero;
    // Equal bounds mean no range, for this check as for the first.
    if (current_.HasRange() && (value < low || value > high))
        return Refuse("Invalid numeric entry");
    lastNumber_ = value;
    // The cell is rewritten in fixed form with the column's decimals.
    SetCells(Col(), Row(), NumericCellText(value, current_.decimals));
    return true;
}

void TXGrid::LeaveGrid() {
    // The target cell is only passed on to OnExitCell.
    int col = 0, row = 0;
    if (CheckCurrentCell(col, row)) return;
    // A refused cell cannot be left: it keeps what the claimant typed, to be corrected, and the
    // focus comes back to it.
    FlagScope focusing(settingFocus_);
    InplaceEditor().setFocus(Qt::OtherFocusReason);
}

// ---------------------------------------------------------------------------------------------
// Focus and mouse

void TXGrid::EditorFocusIn(QFocusEvent* event) {
    // Focus changes the grid makes itself, or that happen under its message boxes, are not the
    // user's.
    if (inMessage_ || settingFocus_) return;
    // Window activation and the return from a popup give back the focus the editor had; other
    // entries into the grid start at the first tab stop of row 1.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    GoToCell(NextTabStop(0), 1);
}

void TXGrid::EditorFocusOut(QFocusEvent* event) {
    if (inMessage_ || settingFocus_) return;
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason)
        return;
    ClosePicklist();
    const QWidget* next = QApplication::focusWidget();
    // The focus is still inside the grid, so no cell is being left.
    if (next && (next == this || isAncestorOf(next))) return;
    LeaveGrid();
}

void TXGrid::EditorMousePress(QMouseEvent* event) {
    // Records that the press began in the editor; a left press in a pick-list column opens the
    // list, or closes it if it is open.
    if (event->button() != Qt::LeftButton) return;
    pressedInEditor_ = true;
    if (!current_.IsPicklistColumn()) return;
    if (PicklistOpen())
        ClosePicklist();
    else
        OpenPicklist();
}

void TXGrid::EditorMouseRelease(QMouseEvent* event) {
    // The ellipsis fires only when both the press and the release happened over the editor and the
    // release is over its button; the flag is cleared on every release.
    const bool pressed = std::exchange(pressedInEditor_, false);
    if (event->button() == Qt::LeftButton && pressed && current_.IsEllipsisColumn() &&
        InplaceEditor().OverButton(event->position().toPoint()) && OnElippsisclicked)
        OnElippsisclicked(this, Col(), Row());
}

bool TXGrid::eventFilter(QObject* watched, QEvent* event) {
    // Header moves update the column hint; other events pass through.
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        Guarded([&] { ShowColumnHint(x); });
    } else if (event->type() == QEvent::MouseButtonPress && PicklistOpen()) {
        // A press anywhere but in the list or the editor closes the list unchanged.
        const auto* widget = qobject_cast<const QWidget*>(watched);
        if (widget && widget != &InplaceEditor() && widget != pickList_ &&
            !pickList_->isAncestorOf(widget))
            Guarded([&] { ClosePicklist(); });
    }
    // Events are always handed on to the base, so the grid never consumes them here.
    return TMyGrid::eventFilter(watched, event);
}

void TXGrid::ShowColumnHint(int x) {
    // HintResource turns the column's hint index into text; when it is unset, the tooltip is
    // cleared.
    if (!ShowColHints) return;
    const int col = horizontalHeader()->logicalIndexAt(x);
    if (col < 0) return;
    const std::string hint = HintResource ? HintResource(Column(col).hintIndex) : std::string();
    horizontalHeader()->setToolTip(platform::FromWin1252(hint));
}

// ---------------------------------------------------------------------------------------------
// Keys and typing

void TXGrid::EditorKeyUp(QKeyEvent* event) {
    int key = event->key();
    if (OnKeyUp) OnKeyUp(this, key, event->modifiers());
}

// Key handling runs in this order: the OnKeyDown handler, the open pick list, the grid's own keys,
// paste, navigation, then typing or the editor's default handling.
void TXGrid::EditorKeyDown(QKeyEvent* event) {
    int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (OnKeyDown) {
        OnKeyDown(this, key, modifiers);
        // The handler consumes the key by leaving `key` at 0. The switch below reads event->key(),
        // so other changes the handler makes do not alter which case runs.
        if (key == 0) return;
    }
    if (PicklistOpen()) {
        PicklistKey(event);
        return;
    }
    const bool ctrl = modifiers & Qt::ControlModifier, alt = modifiers & Qt::AltModifier;
    const bool shift = modifiers & Qt::ShiftModifier;
    const bool lastRow = Row() == RowCount() - 1;
    const bool editable = !current_.calculated && !current_.readOnly;
    switch (event->key()) {
        case Qt::Key_Tab:
            // Tab from the last editable column of the last row appends a row to move into.
            if (!shift && RowAutoInc && lastRow && Col() == LastEditableColumn()) AppendRow();
            break;
        case Qt::Key_Down:
        case Qt::Key_Up:
            if (alt && current_.IsPicklistColumn()) {
                OpenPicklist();
                return;
            }
            if (event->key() == Qt::Key_Down && !alt && RowAutoInc && lastRow) AppendRow();
            break;
        case Qt::Key_F4:  // the desktop's other key for opening a drop-down list
            if (current_.IsPicklistColumn()) {
                OpenPicklist();
                return;
            }
            break;
        case Qt::Key_Insert:
            if (ctrl) {
                InsertRow(Row());
                return;
            }
            // Insert without Ctrl marks the grid modified and goes on to the default handling.
            modified_ = true;
            break;
        case Qt::Key_Delete:
            if (ctrl) {
                DeleteCurrentRow();
                return;
            }
            break;
        case Qt::Key_Backspace:
            modified_ = true;
            // In a Button column, Backspace empties the whole editor instead of one character.
            if (current_.button && editable) {
                InplaceEditor().clear();
                return;
            }
            break;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (ctrl && current_.IsEllipsisColumn()) {
                if (OnElippsisclicked) OnElippsisclicked(this, Col(), Row());
                return;
            }
            break;
        default:
            break;
    }
    if (event->matches(QKeySequence::Paste)) {
        TypeText(ClipboardText());
        return;
    }
    // Navigation keys are consumed by NavigationKey.
    if (NavigationKey(event)) return;
    const QString text = event->text();
    // Printable text goes through the character checks; other keys, such as editing keys, go to
    // the editor unchanged.
    const bool typed = !text.isEmpty() &&
                       std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
    if (typed)
        TypeText(text);
    else
        InplaceEditor().DefaultKeyPress(event);
}

// Each character is checked on its own, so a paste keeps the characters that pass and beeps for
// each one that is refused.
void TXGrid::TypeText(const QString& text) {
    for (QChar typed : text) {
        // Pasted line breaks and other control characters are no part of a cell.
        if (current_.calculated || current_.readOnly || !typed.isPrint()) continue;  // silently
        // A character the return's texts cannot hold is refused, never stored as "?".
        if (!platform::IsWin1252Text(QString(typed))) {
            platform::Beep();
            continue;
        }
        // Only characters that fit in one Windows-1252 byte reach this point, so the conversion
        // gives exactly one byte.
        char c = platform::ToWin1252(QString(typed)).front();
        // AcceptCharacter may change `c` to the column's letter case before it is inserted.
        if (!AcceptCharacter(c)) {
            platform::Beep();
            continue;
        }
        InplaceEditor().insert(platform::FromWin1252(std::string_view(&c, 1)));
        modified_ = true;
    }
}

bool TXGrid::AcceptCharacter(char& c) {
    const auto code = static_cast<unsigned char>(c);
    // These pass without checks, so length and allowed sets never block them.
    if (code >= 1 && code <= 32) return true;  // control characters and the space
    TInplaceEdit& editor = InplaceEditor();
    const std::string text = platform::ToWin1252(editor.text());
    const bool numeric = current_.type == ctNumeric;
    std::size_t limit = static_cast<std::size_t>(current_.maxLength);
    // A numeric field gets one extra character for a decimal separator and one for a minus sign it
    // already holds, e.g. maxLength 5 and "-12.3" gives a limit of 7.
    if (numeric && text.find(kDecimalSeparator) != std::string::npos) ++limit;
    if (numeric && text.find('-') != std::string::npos) ++limit;
    // With a selection, typing replaces it, so a full field still accepts the character.
    if (text.size() >= limit && !editor.hasSelectedText()) return false;
    switch (current_.type) {
        case ctNumeric:
            // A numeric column admits only characters in its allowed set, with at most one minus
            // sign and one decimal separator; an empty set admits nothing here, and for dates too.
            if (!current_.allowed.test(code)) return false;
            return !((c == '-' || c == kDecimalSeparator) && text.find(c) != std::string::npos);
        case ctDate:
            return current_.allowed.test(code);
        case ctText:
            // The case is changed only when the changed letter is still a single byte.
            if (current_.charCase != ccNormal) {
                const QString one = platform::FromWin1252(std::string_view(&c, 1));
                const std::string cased = platform::ToWin1252(
                    current_.charCase == ccUpper ? one.toUpper() : one.toLower());
                if (cased.size() == 1) c = cased[0];
            }
            [[fallthrough]];
        case ctABN:
        case ctTFN:
            // For text, ABN and TFN columns, an empty allowed set admits every character.
            return current_.allowed.none() || current_.allowed.test(static_cast<unsigned char>(c));
    }
    return false;
}

void TXGrid::DeleteCurrentRow() {
    // Set for the whole method, so focus events from either dialog are ignored.
    FlagScope box(inMessage_);
    if (DoNotDelete) {
        Dialogs().Error("Row deletion not allowed on this grid");
        return;
    }
    // A grid holding only the title row has nothing to delete.
    if (RowCount() <= 1) return;
    if (!Dialogs().OkCancel("Confirm", "Are you sure you want to delete this row?")) return;
    const int row = Row();
    // With a single data row, a blank row is added after it first, so the grid keeps one data row.
    if (RowCount() == 2) InsertRow(row + 1);
    DeleteRow(row);
    modified_ = true;
}

// ---------------------------------------------------------------------------------------------
// Pick list

bool TXGrid::PicklistOpen() const { return pickList_->isVisible(); }

// The items are refreshed from the handler first, with the editor as sender; with no items,
// nothing is shown.
void TXGrid::OpenPicklist() {
    TInplaceEdit& editor = InplaceEditor();
    if (OnPicklistDropdown) RaiseDropdown(&editor, Col(), Row());
    if (current_.items.empty()) return;
    pickList_->clear();
    const QFontMetrics metrics(pickList_->font());
    int widest = 0;
    for (const std::string& item : current_.items) {
        const QString text = platform::FromWin1252(item);
        pickList_->addItem(text);
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    const int count = static_cast<int>(current_.items.size());
    // Shows dropdownRows rows, but at least 1 and no more than there are items, e.g. 8 rows asked,
    // 3 items of 18 pixels and a 1-pixel frame give 3 * 18 + 2 = 56 pixels.
    const int rows = std::clamp(current_.dropdownRows, 1, count);
    const int height = rows * pickList_->sizeHintForRow(0) + 2 * pickList_->frameWidth();
    const int width = std::max(editor.width(), widest + 10);
    QPoint at = editor.mapToGlobal(QPoint(0, editor.height()));
    // If the list would run past the bottom of the screen, it opens above the editor instead.
    if (const QScreen* screen = editor.screen();
        screen && at.y() + height > screen->geometry().bottom())
        at = editor.mapToGlobal(QPoint(0, 0)) - QPoint(0, height);
    pickList_->setGeometry(at.x(), at.y(), width, height);
    HighlightCellText();
    search_.clear();
    pickList_->show();
    // The application-wide filter lets a press anywhere else close the list; ClosePicklist removes
    // it again.
    qApp->installEventFilter(this);
}

void TXGrid::ClosePicklist() {
    // Closing a list that is not open does nothing, so callers need not check first.
    if (!PicklistOpen()) return;
    pickList_->hide();
    qApp->removeEventFilter(this);
    search_.clear();
}

void TXGrid::HighlightCellText() {
    const std::string text = Cells(Col(), Row());
    int highlighted = -1;
    // Marks the last item that starts with the cell's text; an empty cell or no match leaves no
    // row marked.
    if (!text.empty())
        for (std::size_t i = 0; i < current_.items.size(); ++i)
            if (current_.items[i].compare(0, text.size(), text) == 0)
                highlighted = static_cast<int>(i);
    pickList_->setCurrentRow(highlighted);
}

void TXGrid::TakePicklistItem(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= current_.items.size()) return;
    // Stores the item cut to maxLength characters, which CheckCurrentCell accepts by the same
    // comparison.
    const std::string text = current_.items[static_cast<std::size_t>(index)].substr(
        0, static_cast<std::size_t>(current_.maxLength));
    ClosePicklist();
    SetCells(Col(), Row(), text);
    modified_ = true;
    int col = Col() + 1, row = Row();
    // Moves to the next column, or past the last column to column 0 of the next row, appending a
    // row when the current one is the last.
    if (col >= ColCount()) {
        col = 0;
        if (row == RowCount() - 1) AppendRow();
        ++row;
    }
    MoveCurrent(col, row);
}

void TXGrid::PicklistKey(QKeyEvent* event) {
    const bool alt = event->modifiers() & Qt::AltModifier;
    const int last = pickList_->count() - 1;
    const int at = pickList_->currentRow();
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Up:
            // Plain Up and Down move the marked row within the list's bounds; with Alt they fall
            // through and close the list.
            if (!alt) {
                const int step = event->key() == Qt::Key_Down ? 1 : -1;
                pickList_->setCurrentRow(std::clamp(at + step, 0, last));
                return;
            }
            [[fallthrough]];
        case Qt::Key_F4:  // closes the list as Alt+Down does
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Takes the marked item, or closes the list unchanged if none is marked.
            if (at >= 0)
                TakePicklistItem(at);
            else
                ClosePicklist();
            return;
        case Qt::Key_Escape:
            ClosePicklist();
            return;
        case Qt::Key_Backspace:
            search_.clear();
            return;
        default:
            break;
    }
    const QString text = event->text();
    // Printable text is added to the type-ahead search one Windows-1252 byte at a time.
    if (std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        for (char c : platform::ToWin1252(text)) SearchPicklist(c);
}

void TXGrid::SearchPicklist(char c) {
    const long long now = MilliClock ? MilliClock() : 0;
    // A key after a pause of more than 2000 ms starts a new search, e.g. "a" then "b" within the
    // pause searches "ab", while "b" after 3 seconds searches "b".
    if (now - lastSearchKey_ > kSearchPauseMs) search_.clear();
    lastSearchKey_ = now;
    // Past 32 characters, further keys are not added, but the search still runs.
    if (search_.size() < kMaxSearchText) search_ += c;
    const QString wanted = platform::FromWin1252(search_);
    for (int i = 0; i < pickList_->count(); ++i) {
        // Marks the first item that starts with the search text, ignoring case; with no match, the
        // marked row stays.
        if (pickList_->item(i)->text().startsWith(wanted, Qt::CaseInsensitive)) {
            pickList_->setCurrentRow(i);
            return;
        }
    }
}

}  // namespace ftb::controls
