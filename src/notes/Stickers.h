#pragma once

#include <functional>

#include "document/Document.h"
#include "formula/Environment.h"
#include "formula/TokenSet.h"
#include "notes/NoteText.h"
#include "notes/StickerDrawing.h"
#include "notes/StickerPlacement.h"
#include "view/Canvas.h"
#include "view/Pens.h"

namespace vortan {

// Marks the stickers whose values may have changed: those naming a changed name,
// and those naming a curve or surface (their values change with every redraw).
// Nothing is marked when no name changed.
void MarkStickers(TMemoStr& memo, const TTokenSet& changed, const TDocument& doc);

// The stickers of one document: the division of its note text, the redraw marks,
// and the drawing of each sticker. Positions live in the document (`stickers`);
// the windows move the pictures and store their places there.
class TStickers {
public:
    TStickers(TDocument& doc, FormulaEnvironment& env, const TColourState& colours)
        : doc_(doc), env_(env), colours_(colours) {}

    const TMemoStr& Memo() const { return memo_; }
    int Count() const { return memo_.count; }
    // Whether sticker k (1-11) has lines and the display style shows stickers.
    bool Showing(int k) const;

    // Divides the document's note text again.
    void Parse() { ParseNoteText(doc_.note.lines, memo_); }
    // Where each picture goes after Parse, given where the pictures are now.
    StickerPlacement Place(const StickerSpots& current) const {
        return PlaceStickers(memo_, current, doc_.note.style);
    }
    // Place with the positions stored in the document, storing the result there.
    StickerPlacement PlaceFromDocument();

    // Marks by the changed names, then calls `render` for every sticker that must be
    // drawn again (every sticker when force) and clears the marks.
    void Refresh(bool force, const TTokenSet& changed, const std::function<void(int)>& render);

    // Rendering sticker k into a picture of its own: its size at the display scale
    // (empty when it has no lines: the picture is hidden), then the picture drawn into
    // a canvas of that size (nothing in display style 0), then where it goes on a
    // graph area of graphWidth x graphHeight from its stored position.
    StickerSize Measure(Canvas& canvas, int k, Real screenScale);
    void Render(Canvas& picture, int k, StickerSize size, Real screenScale);
    StickerRect Fit(int k, StickerSize size, int graphWidth, int graphHeight) const;

    // Draws the stickers that float over the graph onto a picture of the graph drawn
    // at output scale `scale`, at their stored positions times the scale.
    void DrawOnto(Canvas& canvas, Real scale, Real screenScale);

private:
    const std::vector<std::u16string>* Lines(int k) const;

    TDocument& doc_;
    FormulaEnvironment& env_;
    const TColourState& colours_;
    TMemoStr memo_;
};

}  // namespace vortan
