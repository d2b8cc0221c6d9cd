// The entry field's properties, its value and its display form.
#include "controls/TaxEdit.h"

#include <QValidator>
#include <cmath>

#include "controls/PasteRoute.h"
#include "controls/TaxEditKinds.h"
#include "controls/TaxEditText.h"
#include "controls/core/CharSetNotation.h"
#include "data/FieldStore.h"
#include "platform/QtText.h"

namespace ftb::controls {
namespace {

// SetValidChars cuts a notation to this many characters before comparing it with the stored one,
// so two notations that differ only after the 100th character count as the same.
constexpr std::size_t kMaxValidChars = 100;

// Refuses an edit by the user that would make the text longer than the limit; the program's own
// texts are never cut, and a text already over the limit may still shrink.
class LengthLimit final : public QValidator {
public:
    LengthLimit(QObject* parent, std::function<bool(qsizetype)> tooLong)
        : QValidator(parent), tooLong_(std::move(tooLong)) {}

    // Returns only Invalid or Acceptable. Invalid makes the line refuse the edit and keep its
    // previous text, so a refused keystroke or paste leaves the text as it was.
    State validate(QString& input, int&) const override {
        return tooLong_(input.size()) ? Invalid : Acceptable;
    }

private:
    std::function<bool(qsizetype)> tooLong_;
};

// The amount kinds show nothing for an empty value.
bool ShowsNothing(long double value) { return std::fabs(value) <= 0.001L; }

}  // namespace

TCustomNumEdit::TCustomNumEdit(QWidget* parent, platform::Dialogs& dialogs)
    : QLineEdit(parent), dialogs_(dialogs) {
    setFont(QFont(QStringLiteral("Arial"), 10));
    // Typing goes through the key filter only; an input method would bypass it.
    setAttribute(Qt::WA_InputMethodEnabled, false);
    // The route is created with the field as its parent, so it is destroyed with the field. Each
    // paste runs inside Guarded, so an exception becomes an error box.
    new TPasteRoute(*this, [this](const QString& text) { Guarded([&] { PasteText(text); }); });
    setValidator(new LengthLimit(this, [this](qsizetype length) {
        // An edit is refused only when it is over the limit and also longer than the last accepted
        // text. For example, with a limit of 10 and a 14-character text the program set, deleting
        // to 13 passes. Typing back to 14 is then refused, because acceptedLength_ has become 13.
        return maxLength_ > 0 && length > maxLength_ && length > acceptedLength_;
    }));
    connect(this, &QLineEdit::textChanged, this, [this] {
        // This runs after every change, including the program's own, so the next user edit is
        // judged against the current length.
        acceptedLength_ = text().size();
        Guarded([this] {
            if (OnChange) OnChange(*this);
        });
    });
}

void TCustomNumEdit::Guarded(const std::function<void()>& action) noexcept {
    platform::ReportErrors(dialogs_, action);
}

void TCustomNumEdit::SetNumericType(TNumericType kind) {
    // The early return keeps a ValidChars assigned after the kind: writing the same kind again
    // does not reapply its preset. Only the preset entries that hold a value are applied.
    if (kind == numericType_) return;
    numericType_ = kind;
    const TaxEditPreset preset = NumericTypePreset(kind);
    if (preset.decimals) SetDecimals(*preset.decimals);
    if (preset.alignment) SetAlignment(*preset.alignment);
    if (preset.maxLength) SetMaxLength(*preset.maxLength);
    if (preset.allowed) SetValidChars(preset.allowed);
}

void TCustomNumEdit::SetVarnholtDataType(TVarnholtDataType type) {
    if (type == varnholtDataType_) return;
    varnholtDataType_ = type;
    const TaxEditPreset preset = VarnholtPreset(type);
    if (preset.decimals) SetDecimals(*preset.decimals);
    if (preset.alignment) SetAlignment(*preset.alignment);
    if (preset.maxLength) SetMaxLength(*preset.maxLength);
    if (preset.allowed) SetValidChars(preset.allowed);
}

void TCustomNumEdit::SetValidChars(std::string_view notation) {
    // The notation is cut before the comparison and the parse. allowed_ takes whatever set the
    // parse returned, and any error is then shown through the dialogs.
    notation = notation.substr(0, kMaxValidChars);
    if (notation == validChars_) return;
    validChars_ = notation;
    CharSetNotation parsed = ParseCharSetNotation(notation);
    allowed_ = parsed.set;
    if (parsed.error) dialogs_.Error(*parsed.error);
}

void TCustomNumEdit::SetDecimals(std::uint16_t decimals) {
    if (decimals == decimals_) return;
    decimals_ = decimals;
    Redisplay();
}

void TCustomNumEdit::SetMaxDate(data::Date date) {
    maxDate_ = date;
    // Only DateValue is clamped here. MinDate and MaxDate are not checked against each other.
    if (dateValue_ > date) dateValue_ = date;
}

void TCustomNumEdit::SetMinDate(data::Date date) {
    minDate_ = date;
    if (dateValue_ < date) dateValue_ = date;
}

void TCustomNumEdit::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    update();
}

std::string TCustomNumEdit::Text() const { return platform::ToWin1252(text()); }

void TCustomNumEdit::SetText(std::string_view text) {
    const QString shown = platform::FromWin1252(text);
    // This is set here as well as in the textChanged handler, because setting an unchanged text
    // emits no textChanged.
    acceptedLength_ = shown.size();
    setText(shown);
}

std::optional<long double> TCustomNumEdit::ReadValue() {
    if (!ReadsValue(numericType_)) return value_;
    static const CharSet kDigitsAndSeparator = CharSetOf("0123456789.");
    static const CharSet kNumberChars = CharSetOf("-0123456789.");
    std::string text = Text();
    // A minus found at position 1 or later is moved to the front, and the field shows the result.
    // For example, "12-5" becomes "-125", and "-1-2" becomes "-12".
    if (text.find('-', 1) != std::string::npos) {
        text = FilterChars(text, kDigitsAndSeparator);
        text.insert(text.begin(), '-');
        SetText(text);
    }
    // When the text cannot be read, value_ keeps its previous value and nullopt is returned.
    const std::optional<long double> value = ReadEntryNumber(FilterChars(text, kNumberChars));
    if (value) value_ = *value;
    return value;
}

long double TCustomNumEdit::NumValue() {
    // The result of the read is dropped, so a text that cannot be read yields the last stored
    // value.
    ReadValue();
    return value_;
}

void TCustomNumEdit::SetNumValue(long double value) {
    value_ = value;
    Redisplay();
}

void TCustomNumEdit::AssignText(std::string_view text) {
    SetText(text);
    // Redisplays only when the text could be read, so an unreadable text stays on screen as typed.
    if (AssignTextReadsValue(numericType_) && ReadValue()) Redisplay();
}

void TCustomNumEdit::Redisplay() {
    // Zero, the explicit zero and negative values keep their fraction as it is.
    if (AdjustsFraction(numericType_) && decimals_ > 0 && value_ > 0.005L)
        value_ = AdjustFraction(value_, decimals_, useRounding_);
    // In the percentage case, the explicit zero shows with decimals_ places, while every other
    // percentage shows with 2.
    switch (numericType_) {
        case ntCurrency: SetText(ShowsNothing(value_) ? "" : FormatFixed(value_, 0)); break;
        case ntCurrencyCnt: SetText(ShowsNothing(value_) ? "" : FormatFixed(value_, 2)); break;
        case ntPercentage:
            if (std::fabs(value_) == data::kExplicitZero)
                SetText(FormatFixed(0, decimals_) + "%");
            else
                SetText(ShowsNothing(value_) ? "" : FormatFixed(value_, 2) + "%");
            break;
        case ntDate: SetText(enteredDate_ ? data::FormatDate(*enteredDate_) : ""); break;
        case ntNumeric:
        case ntCPI: SetText(ShowsNothing(value_) ? "" : FormatFixed(value_, decimals_)); break;
        case ntDec2: {
            if (ShowsNothing(value_)) {
                SetText("");
                break;
            }
            std::string shown = FormatFixed(value_, decimals_);
            const std::size_t afterSign = shown.front() == '-' ? 1 : 0;
            const auto length = static_cast<std::size_t>(maxLength_);
            // Pads with zeros after any sign, up to maxLength_. For example, with a limit of 6,
            // 1.5 at 2 decimals becomes "001.50" and -1.5 becomes "-01.50". A limit of 0 pads
            // nothing.
            if (shown.size() < length) shown.insert(afterSign, length - shown.size(), '0');
            SetText(shown);
            break;
        }
        default:
            // Kinds that have identifier rules reformat the current text. Kinds without rules keep
            // their text unchanged.
            if (const IdentifierRules* rules = IdentifierRulesOf(numericType_))
                SetText(rules->format(Text()));
            break;
    }
}

void StateKeyPress(QObject* control, char& key) {
    auto* edit = qobject_cast<TCustomNumEdit*>(control);
    if (edit == nullptr) return;
    const bool selected = edit->hasSelectedText();
    // With a selection, its start and length are passed. Otherwise the caret position is passed
    // with a length of 0.
    const auto start = selected ? edit->selectionStart() : edit->cursorPosition();
    const auto length = selected ? edit->selectedText().size() : 0;
    const std::optional<StateKeyResult> code =
        StateCodeAfterKey(key, edit->Text(), static_cast<std::size_t>(start),
                          static_cast<std::size_t>(length));
    // The key is always consumed, so the field never types it itself. When no code results, the
    // text is left as it was.
    key = 0;
    if (!code) return;
    edit->SetText(code->text);
    if (code->selectFirst) edit->setSelection(0, 1);
}

}  // namespace ftb::controls
