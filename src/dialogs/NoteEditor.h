#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <optional>
#include <string>

#include "dialogs/MarkupMenu.h"
#include "dialogs/ScriptMenu.h"
#include "script/ScriptSplit.h"
#include "session/Session.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;

namespace vortan {

class TFmSetColor;

// "ノート": the note editor with its pages for the stickers, the script, the table and
// the memo. Applying re-divides the note into stickers and translates the script; a
// script that does not translate leaves the old one in force and the editor open.
class NoteEditor : public QDialog {
    Q_OBJECT
public:
    enum Page { StickerPage = 0, ScriptPage = 1, TablePage = 2, MemoPage = 3 };

    struct Hooks {
        ScriptSplitHooks script;                     // the data panel's script buttons and parameter rows
        std::function<void()> stickersChanged;       // divide, place and draw the stickers again
        std::function<std::u16string()> markupCalculator;  // "[関数電卓]" of the sticker page
        ScriptCalculatorRequest scriptCalculator;    // "[関数電卓]" of the script page
        // The table page: made with the editor, asked to write the grid back on applying.
        std::function<QWidget*(QWidget* parent)> makeTablePage;
        std::function<void(QWidget* page)> applyTablePage;
        std::function<bool(QWidget* page)> tableHasContent;
        // The editor closes (with or without applying): the page keeps its layout.
        std::function<void(QWidget* page)> closeTablePage;
    };

    NoteEditor(Session& session, TFmSetColor* palette, Hooks hooks, QWidget* parent = nullptr);
    ~NoteEditor() override;

    // Takes the editor's pages into the document; false when the script did not translate.
    bool Apply();
    // " O K ": an undo step, Apply, and closing when it succeeded.
    void Accept();

    QTabWidget* Pages() const { return pages_; }
    QPlainTextEdit* StickerText() const { return stickerText_; }
    QPlainTextEdit* ScriptText() const { return scriptText_; }
    QPlainTextEdit* MemoText() const { return memoText_; }
    QComboBox* TextSizeBox() const { return sizeBox_; }
    QPushButton* OkButton() const { return okButton_; }
    QPushButton* ApplyButton() const { return applyButton_; }
    QPushButton* CancelButton() const { return cancelButton_; }
    // The sticker settings as the editor holds them.
    const TNoteSettings& Settings() const { return settings_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

private:
    QWidget* BuildStickerPage();
    QPlainTextEdit* BuildTextPage(bool tabInsertsSpaces);
    void Load();
    void ShowStyleButtons();
    void MarkFilledPages();
    void Remember();

    Session& session_;
    QPointer<TFmSetColor> palette_;
    Hooks hooks_;
    TNoteSettings settings_;
    QTabWidget* pages_ = nullptr;
    QPlainTextEdit* stickerText_ = nullptr;
    QPlainTextEdit* scriptText_ = nullptr;
    QPlainTextEdit* memoText_ = nullptr;
    QWidget* tablePage_ = nullptr;
    QToolButton* styleButton_ = nullptr;
    QToolButton* backgroundButton_ = nullptr;
    QToolButton* colourButton_ = nullptr;
    QComboBox* sizeBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* applyButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    std::unique_ptr<MarkupMenu> markupMenu_;

    // Where the editor was last closed, and on which page.
    static std::optional<QRect> lastGeometry_;
    static int lastPage_;
};

}  // namespace vortan
