#pragma once

#include <cstdint>
#include <string>

#include "formula/Formula.h"
#include "formula/Value.h"

namespace vortan {

// Colour values are 0x00BBGGRR; white means "no colour" for pens and fills.
inline constexpr std::int32_t kNoColour = 16777215;

// Figure kinds; 0 is an empty slot. 3 and 4 are never produced.
enum FigureKind : std::uint8_t {
    KindEmpty = 0,
    KindPoint = 1,
    KindSphere = 2,
    KindPointSequence = 5,
    KindCurve = 6,
    KindSurface = 7,
};

// One figure slot (P, Q, R, ... O).
struct TPointFunction {
    std::uint8_t kind = KindEmpty;
    TVortanfunction pV;  // position formula
    TVortanfunction px;
    TVortanfunction Py;
    TVortanfunction pz;
    TVortanfunction pr;  // radius (spheres only)
    std::uint8_t EquationDimension = 1;  // 3: entered as components, else as the vector pV
    std::int32_t PColorNo = 0;
    std::int32_t RcolorNo = 0;
    std::int32_t R2Colorno = 0;
    bool PAImage = false;
    bool RAImage = false;
    std::uint8_t PWidth = 3;
    std::uint8_t RWidth = 1;
    std::uint8_t R2Width = 1;
    bool LineOff1 = false;
    bool Lineoff2 = false;
    bool canDrag = true;
    std::uint8_t PStyle = 0;
    std::uint8_t Lstyle = 1;
    std::uint8_t l2style = 1;
    bool visible = true;
    std::u16string Caption;
    int LabelPos = 0;
    char16_t prmChar = u's';
    Real prmD = 0.1L;
    TVortanfunction prmLowStr;
    TVortanfunction PrmHighStr;
    char16_t prm2Char = u't';
    Real prm2D = 0.1L;
    TVortanfunction prm2LowStr;
    TVortanfunction Prm2HighStr;
    bool FrontBackOn = false;
    bool OutLIneOnly = false;
    bool prmsync = false;
};

// Kinds with one parameter range (point sequences, curves) or two (surfaces).
inline int ParameterRangeCount(std::uint8_t kind) {
    if (kind == KindSurface) return 2;
    return kind == KindPointSequence || kind == KindCurve ? 1 : 0;
}

// Derives px, Py, pz from pV (vector entry), or pV from the components
// (component entry), by EquationDimension. Only the texts change.
void SyncPositionTexts(TPointFunction& figure);

}  // namespace vortan
