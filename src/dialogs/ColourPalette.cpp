#include "dialogs/ColourPalette.h"

namespace vortan {

TFmSetColor::TFmSetColor(QWidget* parent) : QWidget(parent) {}
TFmSetColor::~TFmSetColor() = default;
void TFmSetColor::GetPenColor(std::function<void(Colour)>, QAbstractButton*) {}
void TFmSetColor::GetBGColor(std::function<void(std::uint8_t)>, QAbstractButton*) {}
void TFmSetColor::GetPenWidth(std::function<void(std::uint8_t)>, QAbstractButton*, bool) {}
void TFmSetColor::GetMemoPosition(std::function<void(std::uint8_t)>, QAbstractButton*) {}
void TFmSetColor::GetPointStyle(std::function<void(std::uint8_t)>, QAbstractButton*) {}
void TFmSetColor::GetLineStyle(std::function<void(std::uint8_t)>, QAbstractButton*) {}
void TFmSetColor::GetAreaPtn2(std::function<void(std::uint8_t)>, QAbstractButton*) {}
void TFmSetColor::GetPrmLetter(QLineEdit*) {}
void TFmSetColor::SetPenColor(Colour, QAbstractButton*) {}
void TFmSetColor::SetBGColor(int, QAbstractButton*) {}
void TFmSetColor::SetPenWidth(int, QAbstractButton*) {}
void TFmSetColor::SetMemoPosition(int, QAbstractButton*) {}
void TFmSetColor::SetPOintStyle(int, QAbstractButton*) {}
void TFmSetColor::SetLineStyle(int, QAbstractButton*) {}
void TFmSetColor::SetAreaPtn2(int, QAbstractButton*) {}

}  // namespace vortan
