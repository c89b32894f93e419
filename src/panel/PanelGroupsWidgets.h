#pragma once

#include <QFrame>
#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>
#include <string>
#include <vector>

#include "panel/RowLayout.h"
#include "view/Canvas.h"

class QLabel;
class QToolButton;

namespace vortan {

// "曲面", "曲線", "点・球", "パラメータ", "関数定義", "ノート", "連結図形" by group number.
QString GroupTitle(int group);

inline constexpr char16_t kRowImageHint[] = u"訂正・削除：click　移動：drag";
inline constexpr char16_t kLetterHint[] = u"表示・非表示";

enum class RowKind { Figure, UserFunction, Segment, Parameter };

// Left button press, move and release on a row image or group title: a click, a
// double click, or (after more than 7 pixels) the start of a drag.
class PressTracker {
public:
    void Press(const QPoint& at, bool left, bool doubleClick);
    // True once, when the pointer has moved far enough with the left button held.
    bool Move(const QPoint& at, bool leftHeld);
    enum class Release { None, Click, DoubleClick };
    Release Finish(bool left);

private:
    QPoint start_;
    bool pressed_ = false;
    bool dragged_ = false;
    bool doubleClick_ = false;
};

// The image of a row: a typeset formula or a line of text, kept as a bitmap until
// its content or size changes.
class RowImage : public QWidget {
    Q_OBJECT
public:
    explicit RowImage(QWidget* parent);
    void SetFormula(const std::u16string& dispType, int size);
    void SetText(const QString& text, int size);
    // The bitmap for the present size (drawn now when stale).
    const QImage& Image();

signals:
    void Clicked();
    void DoubleClicked();
    void DragStarted();
    void MenuRequested(const QPoint& global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void Render();

    std::u16string dispType_;
    QString text_;
    bool isFormula_ = true;
    int size_ = 16;
    QImage image_;
    bool stale_ = true;
    PressTracker tracker_;
};

// One row of the figure, user-function or connected-figure groups: the letter (a
// button, or a label for user functions) and the image.
class PanelRow : public QWidget {
    Q_OBJECT
public:
    PanelRow(RowKind kind, int slot, QWidget* parent);

    RowKind Kind() const { return kind_; }
    int Slot() const { return slot_; }
    QToolButton* LetterButton() const { return button_; }
    QLabel* LetterLabel() const { return label_; }
    RowImage* Image() const { return image_; }

    void SetLetter(const QString& text);
    // The letter's colour, pressed look (then white) and weight.
    void SetLook(bool pressed, Colour colour, bool bold);
    void SetLetterColour(Colour colour);
    void SetLetterWidth(int width);

signals:
    void LetterClicked(PanelRow* row);
    void LetterMenuRequested(PanelRow* row, const QPoint& global);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ApplyStyle();
    void ArrangeChildren();

    RowKind kind_;
    int slot_;
    QToolButton* button_ = nullptr;
    QLabel* label_ = nullptr;
    RowImage* image_ = nullptr;
    int letterWidth_ = 36;
    Colour colour_ = 0;
    bool pressed_ = false;
    bool bold_ = false;
};

// The "作成→" strip below a figure group's rows: while the pointer is over it, a row
// of letter buttons for the slots a new figure may take.
class AddStrip : public QWidget {
    Q_OBJECT
public:
    explicit AddStrip(QWidget* parent);
    void SetSlots(const std::vector<int>& offered);
    void ShowLetters();
    void HideLetters();
    bool LettersShown() const { return lettersShown_; }
    // The right end of the letter row in the strip's coordinates.
    int LetterRowEnd() const;
    const std::vector<QToolButton*>& Letters() const { return buttons_; }

signals:
    void LetterChosen(int slot);
    // The pointer moved over the strip: over one of its letters, or left of the letter row.
    void PointerMoved(const QPoint& global, bool overLetter, bool leftOfRow);
    void LettersToggled();

protected:
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* caption_ = nullptr;
    std::vector<int> slots_;
    std::vector<QToolButton*> buttons_;
    bool lettersShown_ = false;
};

// A group of the data panel: a panel with its title label. Pressing on the panel or
// its title and moving starts dragging the whole group.
class GroupPanel : public QFrame {
    Q_OBJECT
public:
    GroupPanel(int group, QWidget* parent);
    int Group() const { return group_; }
    // For a group whose content shows its own title.
    void HideTitle();

signals:
    void DragStarted(int group);
    void PointerOnPanel();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int group_;
    QLabel* title_ = nullptr;
    PressTracker tracker_;
};

}  // namespace vortan
