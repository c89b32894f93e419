/*
 * Records drawing into one metafile format while keeping its object table small. Pens, brushes and
 * fonts are known by a text key, reused when an equal live object exists, and otherwise created in
 * the lowest free slot; once a kind reaches its limit, its least recently used object that is
 * neither selected nor held by a saved clip state is deleted. Background and text colour are
 * written only when they change. Bytes closes a copy of the stream, so recording can go on
 * afterwards.
 */
#include "output/MetafileRecorder.h"

#include <algorithm>

#include "view/Pens.h"

namespace vortan {

namespace {

// The most live objects kept for each kind, indexed by Kind.
constexpr std::array<int, 3> kCachedPerKind = {8, 8, 4};

std::string PenKey(const Pen& pen) {
    // Every invisible pen shares one object, whatever its colour or width.
    if (pen.style == PenStyle::None) return "none";
    // The colour's top byte is dropped and widths below 1 count as 1, so pens that draw alike
    // share a key.
    return std::to_string(pen.colour & 0xFFFFFF) + '/' + std::to_string(std::max(1, pen.width)) + '/' +
           std::to_string(static_cast<int>(pen.style));
}

std::string BrushKey(const Brush& brush) {
    const std::string colour = std::to_string(brush.colour & 0xFFFFFF);
    // Brushes that neither tile nor fill all share "none", matching UseBrush, which turns them all
    // into Clear.
    if (HasPatternTile(brush)) return "tile" + std::to_string(brush.pattern) + '/' + colour;
    if (brush.style == BrushStyle::Solid) return "solid" + colour;
    return "none";
}

std::string FontKey(const FontFace& font) {
    std::string key;
    // The face goes in as comma-separated code numbers, so any character gives an unambiguous key.
    for (char16_t c : font.face) key += std::to_string(static_cast<int>(c)) + ',';
    return key + '/' + std::to_string(font.charset) + '/' + std::to_string(font.pixelSize) + '/' +
           std::to_string(font.bold) + std::to_string(font.italic) + std::to_string(font.underline);
}

}  // namespace

MetafileRecorder::MetafileRecorder(const MetafileFormat& format, int width, int height)
    : format_(format), width_(width), height_(height) {
    // The format's opening is written at construction, so every later record follows it.
    format_.Begin(stream_, width_, height_);
}

void MetafileRecorder::UsePen(const Pen& pen) {
    Use(kPen, PenKey(pen), [&](int slot) { format_.CreatePen(stream_, slot, pen); });
}

void MetafileRecorder::UseBrush(const Brush& brush) {
    Brush normal = brush;
    // Brushes that neither tile nor fill become Clear, so they all map onto one object.
    if (!HasPatternTile(brush) && brush.style != BrushStyle::Solid) normal.style = BrushStyle::Clear;
    Use(kBrush, BrushKey(normal), [&](int slot) { format_.CreateBrush(stream_, slot, normal); });
}

void MetafileRecorder::UseFont(const FontFace& font) {
    Use(kFont, FontKey(font), [&](int slot) { format_.CreateFont(stream_, slot, font); });
}

void MetafileRecorder::UseTextColour(Colour colour) {
    if (state_.textColour == colour) return;
    format_.TextColour(stream_, colour);
    state_.textColour = colour;
}

void MetafileRecorder::UseOpaqueBackground(bool opaque) {
    if (state_.opaqueBackground == opaque) return;
    format_.OpaqueBackground(stream_, opaque);
    state_.opaqueBackground = opaque;
}

// A clip is set inside a saved state and lifted by restoring it, which also brings back
// the objects selected then; those stay alive until the restore (see Pinned).
void MetafileRecorder::SetClip(const std::optional<PixelRect>& rect) {
    // Restoring lifts the previous clip and brings back the selections saved with it, so state_
    // goes back to match; at most one level is ever saved.
    if (!saved_.empty()) {
        format_.RestoreState(stream_);
        state_ = saved_.back();
        saved_.pop_back();
    }
    if (!rect) return;
    saved_.push_back(state_);
    format_.SaveState(stream_);
    format_.IntersectClip(stream_, *rect);
}

std::vector<std::uint8_t> MetafileRecorder::Bytes() const {
    // Works on a copy: it restores any open clip state, deselects, and deletes every live object,
    // so the finished file leaves none behind. The slot count tells the file how large its object
    // table is.
    RecordStream out = stream_;
    if (!saved_.empty()) format_.RestoreState(out);
    format_.DeselectAll(out);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].live) format_.Delete(out, static_cast<int>(i));
    }
    return format_.File(out, width_, height_, static_cast<int>(slots_.size()));
}

template <typename Create>
void MetafileRecorder::Use(Kind kind, const std::string& key, Create create) {
    // The clock orders uses, so MakeRoom can find the least recently used object.
    ++clock_;
    int slot = state_.selected[kind];
    // When the selected object already has this key, no record is written.
    if (slot >= 0 && slots_[static_cast<std::size_t>(slot)].key == key) {
        slots_[static_cast<std::size_t>(slot)].lastUse = clock_;
        return;
    }
    slot = FindLive(kind, key);
    if (slot < 0) {
        // Room is made before a slot is chosen, so a slot just freed is reused at once.
        MakeRoom(kind);
        slot = FreeSlot();
        create(slot);
        slots_[static_cast<std::size_t>(slot)] = {true, kind, key, clock_};
    }
    format_.Select(stream_, slot);
    state_.selected[kind] = slot;
    slots_[static_cast<std::size_t>(slot)].lastUse = clock_;
}

int MetafileRecorder::FindLive(Kind kind, const std::string& key) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i].live && slots_[i].kind == kind && slots_[i].key == key) return static_cast<int>(i);
    }
    return -1;
}

// Players put a new object into the lowest free slot; the numbering must agree.
int MetafileRecorder::FreeSlot() {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (!slots_[i].live) return static_cast<int>(i);
    }
    slots_.emplace_back();
    return static_cast<int>(slots_.size() - 1);
}

void MetafileRecorder::MakeRoom(Kind kind) {
    int count = 0;
    int oldest = -1;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.live || s.kind != kind) continue;
        ++count;
        const int index = static_cast<int>(i);
        // Deleting the selected object, or one a saved state will bring back on restore, would
        // leave the player pointing at a dead slot.
        if (index == state_.selected[kind] || Pinned(index)) continue;
        if (oldest < 0 || s.lastUse < slots_[static_cast<std::size_t>(oldest)].lastUse) oldest = index;
    }
    // Below the limit nothing is deleted; when every object of the kind is selected or pinned, the
    // table grows past the limit.
    if (count < kCachedPerKind[kind] || oldest < 0) return;
    format_.Delete(stream_, oldest);
    slots_[static_cast<std::size_t>(oldest)].live = false;
}

bool MetafileRecorder::Pinned(int slot) const {
    return std::any_of(saved_.begin(), saved_.end(), [slot](const State& s) {
        return std::find(s.selected.begin(), s.selected.end(), slot) != s.selected.end();
    });
}

}  // namespace vortan
