#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "output/MetafileRecords.h"

namespace vortan {

// The records of one metafile and the player's state they imply: which objects exist
// in which slots, which are selected, the text colour and the clip. Objects are reused
// while they are wanted again and deleted when too many of a kind pile up, so that a
// player's handle table stays small.
class MetafileRecorder {
public:
    MetafileRecorder(const MetafileFormat& format, int width, int height);

    const MetafileFormat& Format() const { return format_; }
    RecordStream& Stream() { return stream_; }

    void UsePen(const Pen& pen);
    void UseBrush(const Brush& brush);
    void UseFont(const FontFace& font);
    void UseTextColour(Colour colour);
    void UseOpaqueBackground(bool opaque);
    // Replaces the clip; nullopt removes it.
    void SetClip(const std::optional<PixelRect>& rect);

    // The finished file: the clip is lifted and every object deleted before the end.
    std::vector<std::uint8_t> Bytes() const;

private:
    enum Kind { kPen, kBrush, kFont, kKinds };
    struct Slot {
        bool live = false;
        Kind kind = kPen;
        std::string key;
        std::uint64_t lastUse = 0;
    };
    struct State {
        std::array<int, kKinds> selected{-1, -1, -1};
        std::optional<Colour> textColour;
        std::optional<bool> opaqueBackground;
    };

    template <typename Create>
    void Use(Kind kind, const std::string& key, Create create);
    int FindLive(Kind kind, const std::string& key) const;
    int FreeSlot();
    void MakeRoom(Kind kind);
    bool Pinned(int slot) const;

    const MetafileFormat& format_;
    int width_;
    int height_;
    RecordStream stream_;
    std::vector<Slot> slots_;
    State state_;
    std::vector<State> saved_;  // states a restore returns to; at most one, for the clip
    std::uint64_t clock_ = 0;
};

}  // namespace vortan
