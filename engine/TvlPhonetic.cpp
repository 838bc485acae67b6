#include "engine/TvlPhonetic.h"

namespace tvl {

TvlPhonetic::TvlPhonetic() { InitTables(); }

void TvlPhonetic::InitTables() {}
void TvlPhonetic::ClearTables() {}
void TvlPhonetic::FillPhoneticTables() {}

int TvlPhonetic::ToTvlCode(const TvlUnit*, int, TvlUnit* out, int outSize) {
  if (out && outSize > 0) out[0] = 0;
  return 0;
}
int TvlPhonetic::FromTvlCode(const TvlUnit*, int, TvlUnit* out, int outSize) {
  if (out && outSize > 0) out[0] = 0;
  return 0;
}
int TvlPhonetic::ReadToken(const TvlUnit*, TvlUnit* token) { token[0] = 0; return 1; }
int TvlPhonetic::ReadTableToken(int, const TvlUnit*, TvlUnit* token) { token[0] = 0; return 0; }
int TvlPhonetic::WriteToken(const TvlUnit*, TvlUnit* token) { token[0] = 0; return 1; }
int TvlPhonetic::WriteTableToken(int, const TvlUnit*, TvlUnit* token) { token[0] = 0; return 0; }

}  // namespace tvl
