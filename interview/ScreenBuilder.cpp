/*
 * Turns a list of control declarations into the widgets of a screen. The builder functions (Text,
 * Edit, Check and the rest) pack a kind, name, tag, bounds and that kind's property set into a
 * TControlDecl. Build then walks the declarations in order, creating each control either on the
 * screen or inside a container declared earlier, applying its kind's properties and signal
 * handlers, and registering it with the screen. Windowed controls are grouped by parent, given
 * sibling tab indexes, and finally chained depth-first into one focus chain for the screen. Scroll
 * box contents are sized only after every control exists.
 */
#include "interview/ScreenBuilder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <algorithm>
#include <map>
#include <utility>

#include "controls/QtTextCanvas.h"
#include "controls/Textlbl.h"
#include "data/Errors.h"
#include "interview/Child.h"
#include "interview/LineChoice.h"
#include "interview/ScreenAccess.h"
#include "platform/KeyboardFocus.h"
#include "platform/QtText.h"

namespace ftb::interview {

namespace {

// Point size used when a declaration gives no FontSize of its own.
constexpr int kScreenFontPoints = 10;

template <typename Props>
TControlDecl Declare(TControlKind kind, std::string name, int tag, QRect bounds, Props props) {
    // Fields not named here, such as Parent, Enabled, Visible, FontSize and Bold, keep
    // TControlDecl's default member values until the caller sets them.
    TControlDecl decl{.Kind = kind, .Name = std::move(name), .Tag = tag, .Bounds = bounds,
                      .Props = std::move(props)};
    return decl;
}

// Windowed controls have a tab order; the marked-up texts and plain labels do not.
bool IsWindowed(TControlKind kind) {
    return kind != TControlKind::Text && kind != TControlKind::Label;
}

// Only these kinds are recorded by Build under their names, so only their names can serve as a
// later declaration's Parent.
bool IsContainer(TControlKind kind) {
    return kind == TControlKind::Panel || kind == TControlKind::Group ||
           kind == TControlKind::ScrollBox;
}

// Every non-text control gets the same family; for example, no FontSize and Bold set gives Arial
// 10 bold.
QFont ControlFont(const TControlDecl& decl) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(decl.FontSize.value_or(kScreenFontPoints));
    font.setBold(decl.Bold);
    return font;
}

// The Window colour is painted only because auto-fill is switched on; without it, most plain
// widgets would show their parent's background instead.
void SetBackground(QWidget& control, controls::TColor color) {
    QPalette palette = control.palette();
    palette.setColor(QPalette::Window, controls::QtColor(color, palette));
    control.setPalette(palette);
    control.setAutoFillBackground(true);
}

// Runs a screen handler from a Qt signal, so that no exception reaches the event loop.
template <typename Handler>
auto Notify(const TChildForm& screen, QObject* sender, Handler handler) {
    // The screen is captured by reference, so it must outlive every connection made with this. The
    // handler receives the widget that raised the signal.
    return [&screen, sender, handler = std::move(handler)] {
        screen.Guarded([&] { handler(sender); });
    };
}

// Consumes props: lines and handlers are moved out, so a declaration can be built only once.
// Loaded runs last, after every property and handler is in place.
void ApplyText(controls::TTextLbl& text, const TControlDecl& decl, TTextProps& props) {
    controls::TFontDesc font = text.Font();
    if (decl.FontSize) font.Size = *decl.FontSize;
    if (decl.Bold) font.Style |= controls::fsBold;
    text.SetFont(font);
    text.SetText(std::move(props.Lines));
    if (props.LineSpacing) text.SetLineSpacing(*props.LineSpacing);
    if (props.Section) text.SetSection(*props.Section);
    if (props.CurrentSection) text.SetCurrentSection(*props.CurrentSection);
    if (props.CalculateHeight) text.SetCalculateHeight(*props.CalculateHeight);
    if (props.BottomMargin) text.SetBottomMargin(*props.BottomMargin);
    if (props.ParentBottomMargin) text.SetParentBottomMargin(*props.ParentBottomMargin);
    if (props.Transparent) text.SetTransparent(*props.Transparent);
    if (props.Color) text.SetColor(*props.Color);
    // An explicit Font replaces the whole font set above, so the declaration's FontSize and Bold
    // are lost when both are given.
    if (props.Font) text.SetFont(*props.Font);
    if (props.BevelInner) text.SetBevelInner(*props.BevelInner);
    if (props.BevelOuter) text.SetBevelOuter(*props.BevelOuter);
    if (props.BevelWidth) text.SetBevelWidth(*props.BevelWidth);
    if (props.Cursor) text.SetCursor(*props.Cursor);
    text.OnScreenTag = std::move(props.OnScreenTag);
    text.OnCheckTag = std::move(props.OnCheckTag);
    text.OnColorTag = std::move(props.OnColorTag);
    text.OnScreenClick = std::move(props.OnScreenClick);
    text.OnClick = std::move(props.OnClick);
    text.Loaded();
}

// The entry field's properties, in the order its presets require (see TCustomNumEdit).
void ApplyEdit(controls::TTaxEdit& edit, TEditProps& props) {
    // Each setter runs only when its property was declared; undeclared ones keep the edit's
    // defaults.
    if (props.Decimals) edit.SetDecimals(*props.Decimals);
    if (props.MaxVal) edit.SetMaxVal(*props.MaxVal);
    if (props.MaxLength) edit.SetMaxLength(*props.MaxLength);
    if (props.MinVal) edit.SetMinVal(*props.MinVal);
    if (props.MaxDate) edit.SetMaxDate(*props.MaxDate);
    if (props.MinDate) edit.SetMinDate(*props.MinDate);
    if (props.NumericType) edit.SetNumericType(*props.NumericType);
    if (props.DateValue) edit.SetDateValue(*props.DateValue);
    if (props.UseRounding) edit.SetUseRounding(*props.UseRounding);
    if (props.Validate) edit.SetValidate(*props.Validate);
    if (props.ValidateDate) edit.SetValidateDate(*props.ValidateDate);
    if (props.ValidChars) edit.SetValidChars(*props.ValidChars);
    if (props.VarnholtDataType) edit.SetVarnholtDataType(*props.VarnholtDataType);
    if (props.Mandatory) edit.SetMandatory(*props.Mandatory);
    if (props.ChangeFocusColor) edit.SetChangeFocusColor(*props.ChangeFocusColor);
    if (props.CapitaliseWords) edit.SetCapitaliseWords(*props.CapitaliseWords);
    if (props.Alignment) edit.SetAlignment(*props.Alignment);
    if (props.AutoSelect) edit.SetAutoSelect(*props.AutoSelect);
    // The text is assigned after the limits, type and validation settings it may depend on. An
    // empty text is never assigned.
    if (!props.Text.empty()) edit.AssignText(props.Text);
    // The declared handlers are moved in only after the text, so assigning the declared text runs
    // none of them.
    edit.OnChange = std::move(props.OnChange);
    edit.OnEnter = std::move(props.OnEnter);
    edit.OnExit = std::move(props.OnExit);
    edit.OnKeyPress = std::move(props.OnKeyPress);
}

void ApplyGrid(controls::TXGrid& grid, TGridProps& props) {
    // Column and row counts are set before the display data and the per-column widths that refer
    // to them.
    if (props.ColCount) grid.SetColCount(*props.ColCount);
    if (props.RowCount) grid.SetRowCount(*props.RowCount);
    grid.SetDisplay(std::move(props.Display));
    if (props.TitleLines) grid.SetTitleLines(*props.TitleLines);
    // Widths are given from column 0 onward; columns beyond the list's length keep their current
    // width.
    for (std::size_t col = 0; col < props.ColWidths.size(); ++col)
        grid.SetColWidths(static_cast<int>(col), props.ColWidths[col]);
    if (props.DefaultRowHeight) grid.SetDefaultRowHeight(*props.DefaultRowHeight);
    if (props.RowAutoInc) grid.RowAutoInc = *props.RowAutoInc;
    if (props.DoNotDelete) grid.DoNotDelete = *props.DoNotDelete;
    if (props.ShowColHints) grid.ShowColHints = *props.ShowColHints;
    grid.OnEnterCell = std::move(props.OnEnterCell);
    grid.OnExitCell = std::move(props.OnExitCell);
    grid.OnPicklistDropdown = std::move(props.OnPicklistDropdown);
    grid.OnElippsisclicked = std::move(props.OnElippsisclicked);
    grid.OnKeyDown = std::move(props.OnKeyDown);
    grid.OnKeyUp = std::move(props.OnKeyUp);
    // As for texts, Loaded runs once everything declared has been applied.
    grid.Loaded();
}

// Buttons raise OnClick when pressed. A check box raises it whenever its state changes and a
// radio button whenever it becomes checked, by the user or by the program (the binding
// included), as the screens expect of these controls; the state declared here is set before
// the handler is attached.
void ApplyButton(const TChildForm& screen, QAbstractButton& button, TControlKind kind,
                 TButtonProps& props) {
    // Captions are declared as Windows-1252 bytes and converted for Qt.
    button.setText(platform::FromWin1252(props.Caption));
    if (kind == TControlKind::Button) platform::PressOnEnter(button);
    if (kind == TControlKind::Radio) platform::TabStopFollowsCheck(button);
    if (props.Checked) button.setChecked(*props.Checked);
    // OnPress exists only for radio buttons. If the button is no longer down when the handler
    // returns, it is checked here rather than left to the release.
    if (props.OnPress && kind == TControlKind::Radio) {
        auto pressed = Notify(screen, &button, std::move(props.OnPress));
        // The button is the connection's context, so the connection ends when the button is
        // destroyed.
        QObject::connect(&button, &QAbstractButton::pressed, &button, [&button, pressed] {
            pressed();
            if (!button.isDown()) button.setChecked(true);
        });
    }
    if (!props.OnClick) return;
    auto handler = Notify(screen, &button, std::move(props.OnClick));
    if (kind == TControlKind::Button) {
        QObject::connect(&button, &QAbstractButton::clicked, &button, handler);
    } else if (kind == TControlKind::Check) {
        QObject::connect(&button, &QAbstractButton::toggled, &button, handler);
    } else {
        // A radio button in a group also emits toggled(false) when a sibling takes the check.
        // Filtering on checked means switching from A to B calls B's handler once and A's not at
        // all.
        QObject::connect(&button, &QAbstractButton::toggled, &button,
                         [handler](bool checked) {
                             if (checked) handler();
                         });
    }
}

void ApplyCombo(const TChildForm& screen, QComboBox& combo, TListProps& props) {
    // A fixed list with nothing selected at first. activated is emitted only for the user's
    // choice, so the screen setting an index later does not run OnChange.
    combo.setEditable(false);
    for (const std::string& item : props.Items) combo.addItem(platform::FromWin1252(item));
    combo.setCurrentIndex(-1);
    if (props.OnChange)
        QObject::connect(&combo, &QComboBox::activated, &combo,
                         Notify(screen, &combo, std::move(props.OnChange)));
}

void ApplyList(const TChildForm& screen, QListWidget& list, TListProps& props) {
    for (const std::string& item : props.Items) list.addItem(platform::FromWin1252(item));
    if (!props.OnClick) return;
    // The clicked row's index is dropped; the handler gets only the list as its sender.
    ChooseLines(list, TChooseBy::Click,
                [notify = Notify(screen, &list, std::move(props.OnClick))](const QModelIndex&) {
                    notify();
                });
}

// The colour applies to all three kinds. The caption is used only by a label and a group box, so a
// panel ignores it.
void ApplyPlain(QWidget& control, TControlKind kind, const TPlainProps& props) {
    if (props.Color) SetBackground(control, *props.Color);
    if (kind == TControlKind::Label)
        static_cast<QLabel&>(control).setText(platform::FromWin1252(props.Caption));
    else if (kind == TControlKind::Group)
        static_cast<QGroupBox&>(control).setTitle(platform::FromWin1252(props.Caption));
}

// Creates the control of one declaration on its parent and applies its kind's properties.
QWidget* CreateControl(TChildForm& screen, QWidget* parent, TControlDecl& decl) {
    // Each new widget is owned by its Qt parent. std::get throws std::bad_variant_access when
    // Props does not hold the alternative matching Kind, for example an Edit declared with
    // TTextProps.
    platform::Dialogs& dialogs = screen.Dialogs();
    switch (decl.Kind) {
    case TControlKind::Text: {
        // A marked-up text gets no setFont; ApplyText builds its font from the declaration
        // instead.
        auto* text = new controls::TTextLbl(parent, dialogs);
        text->SetName(decl.Name);
        text->setGeometry(decl.Bounds);
        ApplyText(*text, decl, std::get<TTextProps>(decl.Props));
        return text;
    }
    case TControlKind::Edit: {
        auto* edit = new controls::TTaxEdit(parent, dialogs);
        edit->setGeometry(decl.Bounds);
        edit->setFont(ControlFont(decl));
        ApplyEdit(*edit, std::get<TEditProps>(decl.Props));
        return edit;
    }
    case TControlKind::Grid: {
        auto* grid = new controls::TXGrid(parent, dialogs);
        grid->setGeometry(decl.Bounds);
        grid->setFont(ControlFont(decl));
        ApplyGrid(*grid, std::get<TGridProps>(decl.Props));
        return grid;
    }
    case TControlKind::Button:
    case TControlKind::Check:
    case TControlKind::Radio: {
        QAbstractButton* button = nullptr;
        if (decl.Kind == TControlKind::Button)
            button = new QPushButton(parent);
        else if (decl.Kind == TControlKind::Check)
            button = new QCheckBox(parent);
        else
            button = new QRadioButton(parent);
        button->setGeometry(decl.Bounds);
        button->setFont(ControlFont(decl));
        ApplyButton(screen, *button, decl.Kind, std::get<TButtonProps>(decl.Props));
        return button;
    }
    case TControlKind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setGeometry(decl.Bounds);
        combo->setFont(ControlFont(decl));
        ApplyCombo(screen, *combo, std::get<TListProps>(decl.Props));
        return combo;
    }
    case TControlKind::List: {
        auto* list = new QListWidget(parent);
        list->setGeometry(decl.Bounds);
        list->setFont(ControlFont(decl));
        ApplyList(screen, *list, std::get<TListProps>(decl.Props));
        return list;
    }
    case TControlKind::Label:
    case TControlKind::Panel:
    case TControlKind::Group: {
        QWidget* control = nullptr;
        if (decl.Kind == TControlKind::Label)
            control = new QLabel(parent);
        else if (decl.Kind == TControlKind::Panel)
            control = new QFrame(parent);
        else
            control = new QGroupBox(parent);
        control->setGeometry(decl.Bounds);
        control->setFont(ControlFont(decl));
        ApplyPlain(*control, decl.Kind, std::get<TPlainProps>(decl.Props));
        return control;
    }
    case TControlKind::ScrollBox: {
        auto* box = new QScrollArea(parent);
        // Not a tab stop itself: Tab goes to the controls it holds, and the box scrolls to them.
        box->setFocusPolicy(Qt::NoFocus);
        box->setGeometry(decl.Bounds);
        box->setFont(ControlFont(decl));
        // The inner widget gets no parent here; the scroll area takes it over, and it is where the
        // box's declared controls are placed.
        box->setWidget(new QWidget);
        return box;
    }
    }
    // Reached only when Kind holds a value outside the enumerators, since every case returns.
    throw EFtbError("Unknown control kind of " + decl.Name);
}

// The widget that holds the controls declared inside a container.
QWidget* ContentsOf(QWidget* container) {
    // Controls go into the scroll area's inner widget, never into the area itself or its viewport.
    if (auto* box = qobject_cast<QScrollArea*>(container)) return box->widget();
    return container;
}

// The kind travels with the widget so ChainTabOrder knows which entries to descend into.
struct TBuiltControl {
    QWidget* Widget;
    TControlKind Kind;
};

// Chains the focus through the windowed controls: each parent's controls in creation order, a
// container's own controls right after it.
void ChainTabOrder(const std::map<QWidget*, std::vector<TBuiltControl>>& byParent,
                   QWidget* parent, std::vector<QWidget*>& chain) {
    // A parent with no windowed controls has no entry and adds nothing.
    const auto children = byParent.find(parent);
    if (children == byParent.end()) return;
    for (const TBuiltControl& child : children->second) {
        // Widgets that refuse Tab focus stay out of the chain, but their contents are still
        // walked. For example: screen → Edit A, Panel P holding Check C, then Button B. A QFrame
        // takes no focus by default, so the chain is A, C, B.
        if (child.Widget->focusPolicy() & Qt::TabFocus) {
            // Each control is linked after the previous one, so the chain crosses container
            // boundaries.
            if (!chain.empty()) QWidget::setTabOrder(chain.back(), child.Widget);
            chain.push_back(child.Widget);
        }
        if (IsContainer(child.Kind)) ChainTabOrder(byParent, ContentsOf(child.Widget), chain);
    }
}

}  // namespace

TControlDecl Text(std::string name, QRect bounds, TTextProps props) {
    // Text, Button, List, Panel, Group and ScrollBox declarations always get tag 0; the other
    // kinds take the caller's tag.
    return Declare(TControlKind::Text, std::move(name), 0, bounds, std::move(props));
}
TControlDecl Edit(std::string name, int tag, QRect bounds, TEditProps props) {
    return Declare(TControlKind::Edit, std::move(name), tag, bounds, std::move(props));
}
TControlDecl Grid(std::string name, int tag, QRect bounds, TGridProps props) {
    return Declare(TControlKind::Grid, std::move(name), tag, bounds, std::move(props));
}
TControlDecl Button(std::string name, QRect bounds, TButtonProps props) {
    return Declare(TControlKind::Button, std::move(name), 0, bounds, std::move(props));
}
TControlDecl Check(std::string name, int tag, QRect bounds, TButtonProps props) {
    return Declare(TControlKind::Check, std::move(name), tag, bounds, std::move(props));
}
TControlDecl Radio(std::string name, int tag, QRect bounds, TButtonProps props) {
    return Declare(TControlKind::Radio, std::move(name), tag, bounds, std::move(props));
}
TControlDecl Combo(std::string name, int tag, QRect bounds, TListProps props) {
    return Declare(TControlKind::Combo, std::move(name), tag, bounds, std::move(props));
}
TControlDecl List(std::string name, QRect bounds, TListProps props) {
    return Declare(TControlKind::List, std::move(name), 0, bounds, std::move(props));
}
TControlDecl Label(std::string name, int tag, QRect bounds, TPlainProps props) {
    return Declare(TControlKind::Label, std::move(name), tag, bounds, std::move(props));
}
TControlDecl Panel(std::string name, QRect bounds, TPlainProps props) {
    return Declare(TControlKind::Panel, std::move(name), 0, bounds, std::move(props));
}
TControlDecl Group(std::string name, QRect bounds, TPlainProps props) {
    return Declare(TControlKind::Group, std::move(name), 0, bounds, std::move(props));
}
TControlDecl ScrollBox(std::string name, QRect bounds) {
    // A scroll box has no properties of its own; its empty TPlainProps only fills the variant.
    return Declare(TControlKind::ScrollBox, std::move(name), 0, bounds, TPlainProps{});
}

void Build(TChildForm& screen, std::vector<TControlDecl> controls) {
    // Throws when a Parent names no container declared earlier. Controls created before the throw
    // remain on the screen.
    PublishAnswerGroups();
    std::map<std::string, QWidget*, std::less<>> containers;
    std::map<QWidget*, std::vector<TBuiltControl>> byParent;
    for (TControlDecl& decl : controls) {
        QWidget* parent = &screen;
        if (!decl.Parent.empty()) {
            const auto container = containers.find(decl.Parent);
            // Names are matched exactly. A container declared later with the same name replaces
            // the earlier one for every declaration that follows.
            if (container == containers.end())
                throw EFtbError("The control " + decl.Name + " is declared in " + decl.Parent +
                                ", which is no container declared before it");
            parent = ContentsOf(container->second);
        }
        QWidget* control = CreateControl(screen, parent, decl);
        // The declaration's name becomes the widget's object name, converted from Windows-1252.
        control->setObjectName(platform::FromWin1252(decl.Name));
        SetTag(control, decl.Tag);
        control->setEnabled(decl.Enabled);
        control->setVisible(decl.Visible);
        if (IsWindowed(decl.Kind)) {
            std::vector<TBuiltControl>& siblings = byParent[parent];
            // The index is the position among windowed siblings under the same parent; for
            // example, the third windowed control in a panel gets 2.
            SetTabOrder(control, static_cast<int>(siblings.size()));
            siblings.push_back({control, decl.Kind});
        }
        if (IsContainer(decl.Kind)) containers.insert_or_assign(decl.Name, control);
        screen.AddComponent(control);
    }
    std::vector<QWidget*> chain;
    // The chain starts at the screen's own controls and descends into containers in creation
    // order.
    ChainTabOrder(byParent, &screen, chain);
    screen.SetTabChain(std::move(chain));
    // Sizing waits until here so that childrenRect covers every control placed in each box.
    for (const auto& [name, container] : containers)
        if (auto* box = qobject_cast<QScrollArea*>(container)) FitScrollBoxContents(*box);
}

// The contents are made large enough to reach the furthest child, and never smaller than the
// viewport. For example, a child ending at x 449 in a 300-wide viewport gives width 450; a child
// ending at 199 gives 300.
void FitScrollBoxContents(QScrollArea& box) {
    QWidget* contents = box.widget();
    // A box without an inner widget is left alone.
    if (!contents) return;
    const QRect used = contents->childrenRect();
    contents->resize(std::max(used.right() + 1, box.viewport()->width()),
                     std::max(used.bottom() + 1, box.viewport()->height()));
}

// Only the three listed tags overwrite Value; any other tag leaves it unchanged.
void FillYearTag(int ScreenTag, std::string& Value) {
    switch (ScreenTag) {
    case 99997: Value = "1998"; break;
    case 99998: Value = "2001"; break;
    case 99999: Value = "2002"; break;
    default: break;
    }
}

}  // namespace ftb::interview
