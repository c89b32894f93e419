#pragma once

#include <string_view>

#include "document/Document.h"
#include "document/StringData.h"
#include "formula/Messages.h"

namespace vortan {

// The version line written, and the oldest versions with colour values and with view presets.
inline constexpr std::u16string_view kProjectVersion = u"Vortan/3D 1.21";
inline constexpr std::u16string_view kColourValuesVersion = u"Vortan/3D 1.2";
inline constexpr std::u16string_view kViewPresetsVersion = u"Vortan/3D 1.21";

// Clears the buffer and writes the whole document in the newest format.
void WriteDocument(const TDocument& document, TstringData& buffer);

// Reads a document from a copy of the buffer, in any of the three formats.
// Missing or damaged lines leave their fields at their defaults; counts are
// limited to the tables. viewOnly (undo snapshots only) overwrites the tables
// without resetting them first and stops after the view. False only when
// reading was interrupted (out of memory).
bool ReadDocument(TDocument& document, const TstringData& buffer, bool viewOnly, MessageSink& messages);

}  // namespace vortan
