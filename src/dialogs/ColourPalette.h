#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "view/Canvas.h"

class QAbstractButton;
class QLineEdit;
class QToolButton;

namespace vortan {

// TFmSetColor: the small borderless window that every dialog uses to choose a pen
// colour, pen width, note style, note background, point style, parameter letter,
// fill pattern or line style. An opener shows only that choice's panel right under
// the caller's button; a click writes the value, puts the choice's picture on the
// caller's button and hides the window. Closing it without a choice changes nothing.
//
// While open the window belongs to the caller's window, so that a modal dialog does not
// block it; it goes back to its own parent when it hides.
class TFmSetColor : public QWidget {
    Q_OBJECT
public:
    explicit TFmSetColor(QWidget* parent = nullptr);
    ~TFmSetColor() override;

    // Openers: `chosen` receives the value when the user picks one.
    void GetPenColor(std::function<void(Colour)> chosen, QAbstractButton* button);
    void GetBGColor(std::function<void(std::uint8_t)> chosen, QAbstractButton* button);
    void GetPenWidth(std::function<void(std::uint8_t)> chosen, QAbstractButton* button, bool allowNone = false);
    void GetMemoPosition(std::function<void(std::uint8_t)> chosen, QAbstractButton* button);
    void GetPointStyle(std::function<void(std::uint8_t)> chosen, QAbstractButton* button);
    void GetLineStyle(std::function<void(std::uint8_t)> chosen, QAbstractButton* button);
    void GetAreaPtn2(std::function<void(std::uint8_t)> chosen, QAbstractButton* button);
    void GetPrmLetter(QLineEdit* field);

    // Showers: the picture of a stored value on a dialog's button, without opening.
    static void SetPenColor(Colour colour, QAbstractButton* button);
    static void SetBGColor(int n, QAbstractButton* button);
    static void SetPenWidth(int n, QAbstractButton* button);
    static void SetMemoPosition(int n, QAbstractButton* button);
    static void SetPOintStyle(int n, QAbstractButton* button);
    static void SetLineStyle(int n, QAbstractButton* button);
    static void SetAreaPtn2(int n, QAbstractButton* button);

    // Asks for another colour, starting from `current`; the result is kept even when the
    // user cancels (the default keeps `current` then). Replaceable so that no modal dialog
    // has to run where none can be answered.
    std::function<QColor(const QColor& current, QWidget* parent)> askColour;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildColourPanel();
    void BuildWidthPanel();
    void BuildMemoPanel();
    void BuildBackgroundPanel();
    void BuildPointPanel();
    void BuildLetterPanel();
    void BuildPatternPanel();
    void BuildLineStylePanel();
    QWidget* AddPanel(const char* name, int width, int height);
    QToolButton* AddChoice(QWidget* panel, const QString& name, const QRect& geometry, const QImage& picture);
    void AddByteChoice(QWidget* panel, int value, const QRect& geometry, const QImage& picture);

    void Open(QWidget* panel, QWidget* anchor);
    void AttachTo(QWidget* host);
    void Dismiss();
    void ChooseColour(QToolButton* chosen, Colour colour);
    void ChooseByte(QToolButton* chosen, int value);
    void ChooseLetter(QToolButton* chosen);
    void ChooseOtherColour();
    void GiveCallerPicture(QToolButton* chosen);

    QPointer<QWidget> home_;
    QPointer<QWidget> host_;
    QPointer<QAbstractButton> caller_;
    QPointer<QLineEdit> field_;
    std::function<void(Colour)> colourChosen_;
    std::function<void(std::uint8_t)> byteChosen_;
    QWidget* panelPcolor_ = nullptr;
    QWidget* panelWidth_ = nullptr;
    QWidget* panelMemo_ = nullptr;
    QWidget* panelBcolor_ = nullptr;
    QWidget* panelPstyle_ = nullptr;
    QWidget* panelPrm_ = nullptr;
    QWidget* panelPtn2_ = nullptr;
    QWidget* panelLStyle_ = nullptr;
    QToolButton* noWidthButton_ = nullptr;
};

}  // namespace vortan
