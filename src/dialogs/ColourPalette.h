#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>

#include "view/Canvas.h"

class QAbstractButton;
class QLineEdit;

namespace vortan {

// TFmSetColor: the small borderless window that every dialog uses to choose a pen
// colour, pen width, note style, note background, point style, parameter letter,
// fill pattern or line style. An opener shows only that choice's panel right under
// the caller's button; a click writes the value, puts the choice's picture on the
// caller's button and hides the window. Closing it without a choice changes nothing.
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
};

}  // namespace vortan
