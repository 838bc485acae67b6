#include "engine/tables/SharedFolds.h"

namespace tvl {
namespace {

// An empty value deletes the unit.
constexpr CodeFoldRow kSharedFolds[] = {
    // from                  to
    {{kAe},                 {kA}},
    {{kAae},                {kAa}},
    {{kCandraE},            {kEe}},
    {{kCandraO},            {kOo}},
    {{kE},                  {kEe}},
    {{kO},                  {kOo}},
    {{kVa, kNukta},         {kVa}},
    {{kNukta},              {}},           // dropped
    {{kFurtherNasal},       {kAnusvara}},
    {{kSecondFurtherNasal}, {}},           // dropped
};

}  // namespace

const std::span<const CodeFoldRow> kSharedFoldRows = kSharedFolds;

}  // namespace tvl
