#pragma once
// A document converted piece by piece, reading, converting and writing at
// once: the calling thread reads and cuts the text into runs, a few threads
// make the plugin calls and encode their output, one writes the pieces in
// the document's order. The memory of a conversion is the same whatever
// the document's size.
#include <cstddef>
#include <functional>
#include <string_view>

#include "tvl_util/DocumentConverter.h"
#include "tvl_util/DocumentReader.h"
#include "tvl_util/Failure.h"
#include "tvl_util/LeftOut.h"
#include "tvl_util/ScriptPlugin.h"

namespace tvl::util {

// Pieces this large make the cost of a plugin call vanish, and small enough
// that a piece and its output stay in the processor's caches.
inline constexpr std::size_t kConversionPieceBytes = 128 * 1024;

// Hands converted text on; false, with the failure set, when it cannot.
using WriteConverted = std::function<bool(std::string_view bytes, Failure& failure)>;

// Converts the rest of the reader's text and hands it to write in the
// document's order; the characters the plugins' readers left out are added
// to leftOut, the letters of ISO 15919 text that IAST reads otherwise to
// readIsosWay. False with the first failure of any stage.
bool ConvertInPieces(ScriptPlugins& plugins, const ConversionRequest& request,
                     DocumentReader& reader, const WriteConverted& write, LeftOut& leftOut,
                     std::size_t& readIsosWay, Failure& failure);

}  // namespace tvl::util
