/*
 * Builds the help window from a loaded help file and keeps it showing one topic at a time. The
 * constructor lays out the tool bar, a stack that switches between the contents tree and the
 * search results, the topic page and a hidden status line, then renders the contents page.
 * ShowTopic and ShowContents go through Step, which records history, and then Present, which
 * brings the window up. Back and Forward move contexts between the two history stacks and call
 * Render directly, which redraws the page, marks search words, selects the topic in the contents
 * and updates the buttons.
 */
#include "platform/HelpViewer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/HelpPage.h"
#include "platform/KeyboardFocus.h"
#include "platform/QtText.h"

namespace ftb::platform {
namespace {

// The item data role under which contents and result items keep their topic's context number.
constexpr int kContextRole = Qt::UserRole;

QToolButton* MakeToolButton(QWidget* parent, const char* name, const QString& text,
                            const QString& tip, QStyle::StandardPixmap icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setText(text);
    button->setToolTip(tip);
    button->setIcon(parent->style()->standardIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    // Strong focus lets Tab reach the button, and PressOnEnter makes Enter press it and its
    // mnemonic act at once.
    button->setFocusPolicy(Qt::StrongFocus);
    PressOnEnter(*button);
    return button;
}

QTreeWidgetItem* TopicItem(const HelpTopic& topic) {
    auto* item = new QTreeWidgetItem(QStringList{FromWin1252(topic.title)});
    item->setData(0, kContextRole, topic.context);
    return item;
}

}  // namespace

HelpViewer::HelpViewer(const HelpFile& file, QWidget* parent)
    : QWidget(parent, Qt::Window), file_(file) {
    setWindowTitle(QStringLiteral("Help"));
    setObjectName(QStringLiteral("HelpViewer"));

    back_ = MakeToolButton(this, "HelpBack", QStringLiteral("&Back"),
                           QStringLiteral("The topic shown before (Alt+Left)"), QStyle::SP_ArrowBack);
    forward_ = MakeToolButton(this, "HelpForward", QStringLiteral("&Forward"),
                              QStringLiteral("The next topic again (Alt+Right)"),
                              QStyle::SP_ArrowForward);
    searchBox_ = new QLineEdit(this);
    searchBox_->setObjectName(QStringLiteral("HelpSearch"));
    searchBox_->setPlaceholderText(QStringLiteral("Words to find"));
    searchBox_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"), this);
    searchLabel->setBuddy(searchBox_);
    print_ = MakeToolButton(this, "HelpPrint", QStringLiteral("&Print..."),
                            QStringLiteral("Print this topic"), QStyle::SP_FileIcon);
    pdf_ = MakeToolButton(this, "HelpSavePdf", QStringLiteral("Save as P&DF..."),
                          QStringLiteral("Save this topic as a PDF file"),
                          QStyle::SP_DialogSaveButton);

    contents_ = new QTreeWidget(this);
    contents_->setObjectName(QStringLiteral("HelpContents"));
    contents_->setAccessibleName(QStringLiteral("Contents"));
    contents_->setHeaderHidden(true);
    contents_->setWordWrap(true);
    contents_->header()->setStretchLastSection(true);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("HelpResults"));
    results_->setAccessibleName(QStringLiteral("Topics found"));
    results_->setWordWrap(true);
    left_ = new QStackedWidget(this);
    left_->addWidget(contents_);
    left_->addWidget(results_);
    page_ = new QTextBrowser(this);
    page_->setObjectName(QStringLiteral("HelpPage"));
    page_->setAccessibleName(QStringLiteral("Topic"));
    page_->setOpenLinks(false);
    page_->document()->setDocumentMargin(10);
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setObjectName(QStringLiteral("HelpSplitter"));
    splitter_->addWidget(left_);
    splitter_->addWidget(page_);
    splitter_->setStretchFactor(1, 1);
    splitter_->setChildrenCollapsible(false);
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("HelpStatus"));
    status_->setWordWrap(true);
    // It stays hidden until SetStatus gives it text, and it is selectable so that a saved path or
    // an error can be copied.
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    status_->hide();

    auto* bar = new QHBoxLayout;
    bar->addWidget(back_);
    bar->addWidget(forward_);
    bar->addSpacing(12);
    bar->addWidget(searchLabel);
    bar->addWidget(searchBox_, 1);
    bar->addSpacing(12);
    bar->addWidget(print_);
    bar->addWidget(pdf_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(splitter_, 1);
    layout->addWidget(status_);
    setTabOrder(searchBox_, left_);
    setTabOrder(left_, page_);

    // The contents by group, in file order; a topic before the first group stands on its own.
    int widest = 0;
    const QFontMetrics metrics(contents_->font());
    for (const HelpGroup& group : file_.Groups()) {
        QTreeWidgetItem* parentItem = nullptr;
        if (!group.title.empty()) {
            parentItem = new QTreeWidgetItem(contents_, QStringList{FromWin1252(group.title)});
            // Only enabled, not selectable: a heading never becomes the current item, and
            // activating it yields context 0, which open ignores.
            parentItem->setFlags(Qt::ItemIsEnabled);
            QFont bold = contents_->font();
            bold.setBold(true);
            parentItem->setFont(0, bold);
            widest = std::max(widest, QFontMetrics(bold).horizontalAdvance(parentItem->text(0)));
        }
        for (int context : group.contexts) {
            QTreeWidgetItem* item = TopicItem(*file_.Find(context));
            if (parentItem) parentItem->addChild(item);
            else contents_->addTopLevelItem(item);
            // A topic under a group is drawn one indentation further in, so that indentation is
            // added to its width.
            widest = std::max(widest, metrics.horizontalAdvance(item->text(0)) +
                                          (parentItem ? contents_->indentation() : 0));
        }
    }
    contents_->expandAll();
    // Branch decorations show only when some group has a title, so a file of ungrouped topics
    // reads as a flat list.
    contents_->setRootIsDecorated(std::any_of(file_.Groups().begin(), file_.Groups().end(),
                                              [](const HelpGroup& g) { return !g.title.empty(); }));
    searchBox_->setEnabled(file_.Problem().empty());

    // Wide enough for every title at the font in use, within reason; the splitter moves.
    const int left = std::clamp(widest + 3 * contents_->indentation(), 220, 480);
    resize(left + 600, 600);
    splitter_->setSizes({left, 600});

    // Items without a context (group headings and the no-match line) read as 0, which opens
    // nothing.
    auto open = [this](int context) {
        if (context > 0) ShowTopic(context);
    };
    // Activation covers Enter and a double click, and itemClicked covers a single click. A double
    // click can therefore open the same topic twice, but Step adds no history entry when the
    // context is already current.
    connect(contents_, &QTreeWidget::itemActivated, this,
            [open](QTreeWidgetItem* item) { open(item->data(0, kContextRole).toInt()); });
    connect(contents_, &QTreeWidget::itemClicked, this,
            [open](QTreeWidgetItem* item) { open(item->data(0, kContextRole).toInt()); });
    connect(results_, &QListWidget::itemActivated, this,
            [open](QListWidgetItem* item) { open(item->data(kContextRole).toInt()); });
    connect(results_, &QListWidget::itemClicked, this,
            [open](QListWidgetItem* item) { open(item->data(kContextRole).toInt()); });
    connect(searchBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // Blank or whitespace-only text returns to the contents and clears the marks. The results
        // list keeps its old items but is no longer shown.
        if (text.trimmed().isEmpty()) {
            searchWords_.clear();
            left_->setCurrentWidget(contents_);
            MarkSearchWords();
            return;
        }
        // The index is built on the first non-blank search and reused by every later one.
        if (!search_) search_ = std::make_unique<HelpSearch>(file_);
        // The marks use every query word, duplicates included; Find removes duplicates itself.
        searchWords_ = HelpWords(text);
        results_->clear();
        for (int context : search_->Find(text)) {
            auto* item = new QListWidgetItem(FromWin1252(file_.Find(context)->title), results_);
            item->setData(kContextRole, context);
        }
        if (results_->count() == 0) {
            auto* none = new QListWidgetItem(QStringLiteral("No topic holds these words."), results_);
            none->setFlags(Qt::NoItemFlags);
        } else {
            results_->setCurrentRow(0);
        }
        left_->setCurrentWidget(results_);
        MarkSearchWords();
    });
    // Search() relies on this: setText has already filled the results through textChanged, so item
    // 0 is the best match.
    connect(searchBox_, &QLineEdit::returnPressed, this, [this, open] {
        // When nothing matches, item 0 is the message line, whose context 0 open ignores.
        if (results_->count() > 0) open(results_->item(0)->data(kContextRole).toInt());
    });
    connect(page_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        // Only a bare positive number opens a topic. Every other link leaves the page as it is and
        // only shows a note.
        const int context = LinkedTopic(url.toString());
        if (context > 0) ShowTopic(context);
        else SetStatus(QStringLiteral("Only links to other help topics open here."));
    });
    connect(back_, &QToolButton::clicked, this, &HelpViewer::Back);
    connect(forward_, &QToolButton::clicked, this, &HelpViewer::Forward);
    connect(print_, &QToolButton::clicked, this, &HelpViewer::Print);
    connect(pdf_, &QToolButton::clicked, this, &HelpViewer::AskPdfPath);
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    auto* back = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    connect(back, &QShortcut::activated, this, &HelpViewer::Back);
    auto* forward = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Right), this);
    connect(forward, &QShortcut::activated, this, &HelpViewer::Forward);
    // The contents page is rendered without Step, so it adds no history and shownOnce_ stays
    // false.
    Render(0);
}

void HelpViewer::ShowTopic(int context) {
    Step(context);
    Present();
    page_->setFocus();
}

void HelpViewer::ShowContents() {
    Step(0);
    Present();
    contents_->setFocus();
}

void HelpViewer::Step(int context) {
    // The history lasts for the run: a topic opened after the window was closed comes after
    // those read before.
    if (shownOnce_ && context != current_) {
        backHistory_.push_back(current_);
        forwardHistory_.clear();
    }
    shownOnce_ = true;
    Render(context);
}

void HelpViewer::Search(const QString& query) {
    searchBox_->setText(query);
    // The textChanged handler has already run inside setText, so the handler for returnPressed
    // finds the results in place and opens the first.
    Q_EMIT searchBox_->returnPressed();
}

void HelpViewer::Back() {
    if (backHistory_.empty()) return;
    forwardHistory_.push_back(current_);
    const int context = backHistory_.back();
    backHistory_.pop_back();
    // Back and Forward render directly rather than through Step, so moving through the history
    // never clears the other stack, and the window is not raised.
    Render(context);
}

void HelpViewer::Forward() {
    if (forwardHistory_.empty()) return;
    backHistory_.push_back(current_);
    const int context = forwardHistory_.back();
    forwardHistory_.pop_back();
    Render(context);
}

void HelpViewer::Render(int context) {
    // current_ is set first because PageTitle and UpdateButtons read it; a status left by the
    // previous topic is cleared.
    current_ = context;
    SetStatus({});
    const HelpTopic* topic = file_.Find(context);
    // A load problem takes precedence over every context, the contents page included.
    if (!file_.Problem().empty()) {
        page_->setPlainText(FromWin1252(file_.Problem()));
    } else if (context == 0) {
        page_->setMarkdown(QStringLiteral(
            "## Contents\n\nChoose a topic from the list on the left, or type words to find in "
            "the Search box."));
    } else if (topic == nullptr) {
        page_->setPlainText(QStringLiteral("No help is available for topic %1.").arg(context));
    } else {
        page_->setMarkdown(TopicMarkdown(*topic));
    }
    // This title is what SavePageAsPdf writes as the PDF's title; it is empty for the contents
    // page and for unknown contexts.
    page_->document()->setMetaInformation(QTextDocument::DocumentTitle, PageTitle());
    setWindowTitle(topic ? QStringLiteral("Help - ") + PageTitle() : QStringLiteral("Help"));
    MarkSearchWords();
    SelectInContents(context);
    UpdateButtons();
}

void HelpViewer::Present() {
    // The focus is remembered only when it lies in another window, replacing any earlier return
    // point. While the viewer itself is active, the stored point is kept.
    if (QApplication::activeWindow() != this) returnTo_.emplace();
    // A hidden window gets back the size and place saved in hideEvent; the first showing keeps the
    // size set by the constructor.
    if (isHidden() && !geometry_.isEmpty()) restoreGeometry(geometry_);
    show();
    raise();
    ActivateWindowOf(this);
}

void HelpViewer::MarkSearchWords() {
    QList<QTextEdit::ExtraSelection> marks;
    QTextDocument* document = page_->document();
    // The leading \b allows matches only at a word start, the same prefix rule Find uses, so
    // "print" marks the start of "Printing" but nothing inside "reprint".
    for (const QString& word : searchWords_) {
        const QRegularExpression start(
            QStringLiteral("\\b") + QRegularExpression::escape(word),
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
        for (QTextCursor found = document->find(start); !found.isNull();
             found = document->find(start, found)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = found;
            mark.format.setBackground(QColor(255, 226, 71));
            mark.format.setForeground(Qt::black);
            marks.append(mark);
        }
    }
    // Each word's marks are found separately, so they are sorted by position to give MarkedWords
    // page order and to make the first mark the first in the page.
    std::sort(marks.begin(), marks.end(), [](const auto& a, const auto& b) {
        return a.cursor.selectionStart() < b.cursor.selectionStart();
    });
    page_->setExtraSelections(marks);
    if (!marks.isEmpty()) {
        // Clearing the selection leaves the cursor just after the first match, so the page scrolls
        // there while the marks show only as extra selections.
        QTextCursor first = marks.front().cursor;
        first.clearSelection();
        page_->setTextCursor(first);
        page_->ensureCursorVisible();
    }
}

void HelpViewer::SelectInContents(int context) {
    contents_->clearSelection();
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        // Context 0 selects nothing. If a context appeared more than once, the last matching item
        // would stay current.
        if ((*it)->data(0, kContextRole).toInt() == context && context != 0) {
            contents_->setCurrentItem(*it);
            contents_->scrollToItem(*it);
        }
    }
}

void HelpViewer::UpdateButtons() {
    back_->setEnabled(!backHistory_.empty());
    forward_->setEnabled(!forwardHistory_.empty());
    // Print and Save as PDF need a real topic, so they stay off for the contents page, an unknown
    // context and a file that failed to load.
    const bool topic = file_.Find(current_) != nullptr;
    print_->setEnabled(topic);
    pdf_->setEnabled(topic);
}

void HelpViewer::SetStatus(const QString& text) {
    status_->setText(text);
    status_->setVisible(!text.isEmpty());
}

void HelpViewer::Print() {
    if (file_.Find(current_) == nullptr) return;
    QPrinter printer;
    printer.setDocName(PageTitle());
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    page_->document()->print(&printer);
}

void HelpViewer::AskPdfPath() {
    if (file_.Find(current_) == nullptr) return;
    QString name = PageTitle();
    // Everything other than word characters, spaces and hyphens is dropped from the suggested
    // name, so "Print: C/C++ notes?" suggests "Print CC notes.pdf".
    name.replace(QRegularExpression(QStringLiteral("[^\\w -]+")), QString());
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QString path = QFileDialog::getSaveFileName(
        this, QStringLiteral("Save as PDF"), folder + u'/' + name.simplified() + QStringLiteral(".pdf"),
        QStringLiteral("PDF files (*.pdf)"));
    if (path.isEmpty()) return;
    // ".pdf" is added unless the chosen name already ends with it, in any case.
    if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
    SaveAsPdf(path);
}

bool HelpViewer::SaveAsPdf(const QString& path) {
    const QString error = SavePageAsPdf(*page_->document(), path);
    SetStatus(error.isEmpty() ? QStringLiteral("The topic was saved as %1.").arg(path)
                              : QStringLiteral("The topic could not be saved as %1: %2")
                                    .arg(path, error));
    return error.isEmpty();
}

QString HelpViewer::PageTitle() const {
    const HelpTopic* topic = file_.Find(current_);
    return topic ? FromWin1252(topic->title) : QString();
}

QString HelpViewer::PageText() const { return page_->toPlainText(); }

QStringList HelpViewer::MarkedWords() const {
    QStringList words;
    // Each entry is the page's own spelling of the match, for example "Print" for the query word
    // "print".
    for (const QTextEdit::ExtraSelection& mark : page_->extraSelections())
        words.append(mark.cursor.selectedText());
    return words;
}

QString HelpViewer::StatusText() const { return status_->text(); }

void HelpViewer::hideEvent(QHideEvent* event) {
    // The geometry is saved on every hide, not only on close, so Present restores the last size
    // and place however the window went away.
    geometry_ = saveGeometry();
    QWidget::hideEvent(event);
}

void HelpViewer::closeEvent(QCloseEvent* event) {
    QWidget::closeEvent(event);
    // Focus returns only when the close was accepted and a return point was stored. The point is
    // taken out before Restore, so a later close does not restore it again.
    if (!event->isAccepted() || !returnTo_) return;
    const TFocusReturn returnTo = *returnTo_;
    returnTo_.reset();
    returnTo.Restore();
}

}  // namespace ftb::platform
