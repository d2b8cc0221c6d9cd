#pragma once
// The help window: the contents by group on the left (or, while a search is typed, the topics
// found, best first), the shown topic on the right with its links, Back and Forward through the
// topics shown, Print and Save as PDF. One window for the run, not modal; Escape closes it.
#include <QByteArray>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "platform/HelpFile.h"
#include "platform/HelpSearch.h"
#include "platform/KeyboardFocus.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QSplitter;
class QStackedWidget;
class QTextBrowser;
class QToolButton;
class QTreeWidget;

namespace ftb::platform {

class HelpViewer : public QWidget {
    Q_OBJECT
    // The context number of the topic shown (0: the contents page); what a script checks.
    Q_PROPERTY(int topic READ CurrentTopic)
public:
    explicit HelpViewer(const HelpFile& file, QWidget* parent = nullptr);

    // Shows the topic as a new step of the history and brings the window up.
    void ShowTopic(int context);
    void ShowContents();
    // Lists the topics holding the words of `query` and shows the best with the words marked.
    void Search(const QString& query);
    void Back();
    void Forward();
    void Print();
    // Writes the shown page to `path`; the result is shown in the window's status line.
    bool SaveAsPdf(const QString& path);

    int CurrentTopic() const { return current_; }
    QString PageTitle() const;
    QString PageText() const;
    // The words of the search marked in the page, in page order.
    QStringList MarkedWords() const;
    QString StatusText() const;

protected:
    void hideEvent(QHideEvent* event) override;
    // Closing gives the focus back to the control that had it when the viewer was brought up.
    void closeEvent(QCloseEvent* event) override;

private:
    void Step(int context);
    void Render(int context);
    void Present();
    void MarkSearchWords();
    void SelectInContents(int context);
    void UpdateButtons();
    void SetStatus(const QString& text);
    void AskPdfPath();

    const HelpFile& file_;
    std::unique_ptr<HelpSearch> search_;  // indexed on the first search
    QTreeWidget* contents_;
    QListWidget* results_;
    QStackedWidget* left_;
    QSplitter* splitter_;
    QLineEdit* searchBox_;
    QTextBrowser* page_;
    QLabel* status_;
    QToolButton* back_;
    QToolButton* forward_;
    QToolButton* print_;
    QToolButton* pdf_;
    int current_ = 0;
    bool shownOnce_ = false;
    std::vector<int> backHistory_;
    std::vector<int> forwardHistory_;
    QStringList searchWords_;  // marked in the page while the topic came from a search
    QByteArray geometry_;      // the size and place it had when last closed
    std::optional<TFocusReturn> returnTo_;
};

}  // namespace ftb::platform
