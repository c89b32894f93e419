/*
 * Reads metafile bytes into a list of records, stopping at the first structural problem and
 * keeping its message, so a test can assert on the records and on one diagnostic. ReadEmf and
 * ReadWmf each decode their header first. They then walk the records by their size fields and feed
 * object creations, selections, deletions, saves and restores into an ObjectTracker. Last, they
 * compare the header's totals and object count with what the walk found. The walk stops once a
 * problem is set, and the tracker and the final checks write a message only while none is set yet.
 */
#pragma once

// Minimal readers of the metafiles the canvas writes: they walk the records, check the
// header totals and follow the object table as a player would, so that a test sees
// what a reader would choke on.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vortan::testing {

using Bytes = std::vector<std::uint8_t>;

// Little-endian 16-bit read that returns 0 instead of reading past the end, so a truncated buffer
// yields zeros rather than failing; bytes 0x34 0x12 at at give 0x1234.
inline std::uint32_t U16At(const Bytes& b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | (b[at + 1] << 8)) : 0;
}
// Low word first; if only the low half lies inside the buffer, the high half reads as 0.
inline std::uint32_t U32At(const Bytes& b, std::size_t at) { return U16At(b, at) | (U16At(b, at + 2) << 16); }
inline std::int32_t I32At(const Bytes& b, std::size_t at) { return static_cast<std::int32_t>(U32At(b, at)); }
// Reinterprets the low 16 bits as signed, so 0xFFFF becomes -1, as the WMF box corners need.
inline std::int16_t I16At(const Bytes& b, std::size_t at) { return static_cast<std::int16_t>(U16At(b, at)); }

// Holds the record's type and a copy of all its bytes, size field included, so offsets into data
// match the offsets used while walking.
struct MetaRecord {
    std::uint32_t type = 0;
    Bytes data;  // the whole record
};

enum class ObjectKind { Pen, Brush, Font };

// What a player would see: the records, the most objects alive at once, and the first problem.
struct ReadMetafile {
    std::vector<MetaRecord> records;
    int peakObjects = 0;
    int liveAtEnd = 0;
    std::string problem;

    int Count(std::uint32_t type) const {
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [type](const MetaRecord& r) { return r.type == type; }));
    }
    // The pointer points into records and stays valid only while that vector is unchanged.
    const MetaRecord* First(std::uint32_t type) const {
        for (const MetaRecord& r : records)
            if (r.type == type) return &r;
        return nullptr;
    }
};

// Slots, selections and saved states as a player keeps them. Each created object gets
// a serial number, so that a restore that brings back an object whose slot has since
// been reused is caught too.
class ObjectTracker {
public:
    // A second creation in a live slot is reported but still replaces the entry with a fresh
    // serial, so later selections refer to the new object; peak counts live slots right after the
    // creation.
    void Create(int slot, ObjectKind kind, std::string& problem) {
        if (live_.count(slot) && problem.empty()) problem = "slot " + std::to_string(slot) + " created twice";
        live_[slot] = {kind, ++serial_};
        peak = std::max(peak, static_cast<int>(live_.size()));
    }
    // Remembers the selected slot and its serial per kind, so selecting a brush replaces only the
    // current brush; a missing slot is reported and changes nothing.
    void Select(int slot, std::string& problem) {
        const auto it = live_.find(slot);
        if (it == live_.end()) {
            if (problem.empty()) problem = "selects missing object " + std::to_string(slot);
            return;
        }
        selected_[it->second.first] = {slot, it->second.second};
    }
    // Deleting leaves selected_ untouched, so a deleted object may stay selected; only Restore
    // checks selections against the live table.
    void Delete(int slot, std::string& problem) {
        if (!live_.erase(slot) && problem.empty()) problem = "deletes missing object " + std::to_string(slot);
    }
    // Saves nest: each Restore pops the most recent copy of the selections.
    void Save() { saved_.push_back(selected_); }
    void Restore(std::string& problem) {
        if (saved_.empty()) {
            if (problem.empty()) problem = "restore without save";
            return;
        }
        selected_ = saved_.back();
        saved_.pop_back();
        // Each restored selection must still be live with the same serial, e.g. a pen created in
        // slot 1 (serial 1) and saved, then deleted and slot 1 recreated (serial 2): the slot is
        // live but 2 ≠ 1, so it is reported.
        for (const auto& [kind, object] : selected_) {
            const auto it = live_.find(object.first);
            if ((it == live_.end() || it->second.second != object.second) && problem.empty())
                problem = "restore brings back a deleted object";
        }
    }
    int Live() const { return static_cast<int>(live_.size()); }
    // Smallest slot not in use, e.g. live slots {0, 1, 3} give 2.
    int LowestFree() const {
        int slot = 0;
        while (live_.count(slot)) ++slot;
        return slot;
    }
    int peak = 0;

private:
    using Object = std::pair<int, int>;  // slot, serial
    int serial_ = 0;
    std::map<int, std::pair<ObjectKind, int>> live_;
    std::map<ObjectKind, Object> selected_;
    std::vector<std::map<ObjectKind, Object>> saved_;
};

struct EmfHeader {
    std::int32_t bounds[4] = {};
    std::int32_t frame[4] = {};
    std::uint32_t signature = 0, bytes = 0, records = 0, handles = 0;
};

// Offsets count from the start of the buffer, so they read the first record, which the final check
// in ReadEmf requires to have type 1; handles is read as 16 bits only.
inline EmfHeader ReadEmfHeader(const Bytes& b) {
    EmfHeader h;
    for (int i = 0; i < 4; ++i) {
        h.bounds[i] = I32At(b, 8 + 4 * static_cast<std::size_t>(i));
        h.frame[i] = I32At(b, 24 + 4 * static_cast<std::size_t>(i));
    }
    h.signature = U32At(b, 40);
    h.bytes = U32At(b, 48);
    h.records = U32At(b, 52);
    h.handles = U16At(b, 56);
    return h;
}

inline ReadMetafile ReadEmf(const Bytes& b) {
    ReadMetafile out;
    ObjectTracker objects;
    const EmfHeader header = ReadEmfHeader(b);
    std::size_t at = 0;
    // Fewer than 8 remaining bytes cannot hold a type and a size; such a tail ends the walk and
    // then fails the byte-total check.
    while (at + 8 <= b.size() && out.problem.empty()) {
        const std::uint32_t type = U32At(b, at), size = U32At(b, at + 4);
        // A record must be at least its own type and size, 4-byte aligned and inside the buffer;
        // e.g. size 12 at offset 100 of a 108-byte buffer fails.
        if (size < 8 || size % 4 != 0 || at + size > b.size()) {
            out.problem = "bad record size at " + std::to_string(at);
            break;
        }
        out.records.push_back({type, Bytes(b.begin() + static_cast<std::ptrdiff_t>(at),
                                           b.begin() + static_cast<std::ptrdiff_t>(at + size))});
        // Read for every record; for creations it is the object-table index, for selections and
        // deletions the slot.
        const int index = static_cast<int>(U32At(b, at + 8));
        if (type == 38 || type == 95) objects.Create(index, ObjectKind::Pen, out.problem);
        if (type == 39 || type == 94) objects.Create(index, ObjectKind::Brush, out.problem);
        if (type == 82) objects.Create(index, ObjectKind::Font, out.problem);
        // Slot 0 and slots at or above the header's handle count are rejected, so handles = 3
        // allows only slots 1 and 2.
        if ((type == 38 || type == 39 || type == 82 || type == 94 || type == 95) &&
            (index == 0 || static_cast<std::uint32_t>(index) >= header.handles))
            out.problem = "object index outside the handle table";
        // Selections with the top bit set are skipped, so they never count as missing objects and
        // never change the tracked selection.
        if (type == 37 && (U32At(b, at + 8) & 0x80000000u) == 0) objects.Select(index, out.problem);
        if (type == 40) objects.Delete(index, out.problem);
        if (type == 33) objects.Save();
        if (type == 34) objects.Restore(out.problem);
        at += size;
    }
    // The first record must have type 1 and the last type 14.
    if (out.problem.empty() && (out.records.empty() || out.records.front().type != 1 || out.records.back().type != 14))
        out.problem = "header or end record missing";
    // The header's byte total must equal the buffer size, and its record count the records walked.
    if (out.problem.empty() && (header.bytes != b.size() || header.records != out.records.size()))
        out.problem = "header totals disagree with the records";
    // Reported even after an early stop, counting only the records read so far.
    out.peakObjects = objects.peak;
    out.liveAtEnd = objects.Live();
    return out;
}

struct WmfHeader {
    std::uint32_t key = 0;
    std::int16_t box[4] = {};
    std::uint32_t inch = 0, checksum = 0, computedChecksum = 0;
    std::uint32_t type = 0, headerWords = 0, version = 0, sizeWords = 0, objects = 0, maxRecord = 0;
};

// The leading header holds key, box, inch and checksum; the header read from offset 22 onward
// follows it.
inline WmfHeader ReadWmfHeader(const Bytes& b) {
    WmfHeader h;
    h.key = U32At(b, 0);
    for (int i = 0; i < 4; ++i) h.box[i] = I16At(b, 6 + 2 * static_cast<std::size_t>(i));
    h.inch = U16At(b, 14);
    h.checksum = U16At(b, 20);
    // The checksum is the XOR of the ten 16-bit words in bytes 0 to 19, so it covers everything
    // before the stored checksum but not the checksum itself.
    for (std::size_t i = 0; i < 20; i += 2) h.computedChecksum ^= U16At(b, i);
    h.type = U16At(b, 22);
    h.headerWords = U16At(b, 24);
    h.version = U16At(b, 26);
    h.sizeWords = U32At(b, 28);
    h.objects = U16At(b, 32);
    h.maxRecord = U32At(b, 34);
    return h;
}

inline ReadMetafile ReadWmf(const Bytes& b) {
    ReadMetafile out;
    ObjectTracker objects;
    const WmfHeader header = ReadWmfHeader(b);
    // Records begin after the 22-byte leading header and the 18 bytes read from offset 22.
    std::size_t at = 22 + 18;
    std::uint32_t largest = 0;
    while (at + 6 <= b.size() && out.problem.empty()) {
        // The size counts 16-bit words and is stored as 32 bits; a record spans 2 * words bytes.
        const std::uint32_t words = U32At(b, at), type = U16At(b, at + 4);
        // Three words, i.e. 6 bytes, hold only the size and the function, and fewer would not
        // advance past the record.
        if (words < 3 || at + 2 * words > b.size()) {
            out.problem = "bad record size at " + std::to_string(at);
            break;
        }
        largest = std::max(largest, words);
        out.records.push_back({type, Bytes(b.begin() + static_cast<std::ptrdiff_t>(at),
                                           b.begin() + static_cast<std::ptrdiff_t>(at + 2 * words))});
        const int param = static_cast<int>(U16At(b, at + 6));
        // Creations carry no slot, so the lowest free one is taken; after creating slots 0 and 1
        // and deleting 0, the next creation reuses 0.
        if (type == 0x02FA) objects.Create(objects.LowestFree(), ObjectKind::Pen, out.problem);
        if (type == 0x02FC || type == 0x0142) objects.Create(objects.LowestFree(), ObjectKind::Brush, out.problem);
        if (type == 0x02FB) objects.Create(objects.LowestFree(), ObjectKind::Font, out.problem);
        if (type == 0x012D) objects.Select(param, out.problem);
        if (type == 0x01F0) objects.Delete(param, out.problem);
        if (type == 0x001E) objects.Save();
        if (type == 0x0127) objects.Restore(out.problem);
        at += 2 * words;
        // Stops after the type-0 record; any bytes after it leave at short of the buffer end and
        // fail the next check.
        if (type == 0) break;
    }
    if (out.problem.empty() && (out.records.empty() || out.records.back().type != 0 || at != b.size()))
        out.problem = "end record missing or not last";
    // sizeWords counts words after the 22-byte leading header, so a 100-byte buffer needs 39;
    // maxRecord must equal the largest record exactly.
    if (out.problem.empty() && (header.sizeWords * 2 + 22 != b.size() || header.maxRecord != largest))
        out.problem = "header totals disagree with the records";
    // The header's object count must cover the most objects alive at once.
    if (out.problem.empty() && header.objects < static_cast<std::uint32_t>(objects.peak))
        out.problem = "object table too small";
    out.peakObjects = objects.peak;
    out.liveAtEnd = objects.Live();
    return out;
}

}  // namespace vortan::testing
