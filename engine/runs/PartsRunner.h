#pragma once
// A long run read or written in parts: the one driver for every converter
// whose kept tables take most tokens in one look. Each token waits on the
// loads of the one before it, so one loop alone leaves the processor idle
// most of the time; parts of the run cut right after blanks take turns in
// one loop body, and their chains of loads overlap.
//
// A converter gives the driver a kernel:
//   In, Out                 the units read and written
//   kMostParts              parts its loop body takes turns with at most
//   kMostConsumed           units a kept token consumes at most
//   kMostWritten            units a kept token writes at most, what its
//                           copy writes past them included
//   TokenRoom()             units of output any token of the token loop
//                           needs; a kept token's copy stays within them
//   CutsAfterBlanks()       whether a blank is a token of its own and the
//                           reader carries nothing past one
//   Advance<K>(parts, turns)
//                           the K parts' kept tokens, a token of each part
//                           in turn, for turns turns at most; stops where a
//                           part meets a token the kept tables do not hold
//                           and returns that part (-1 where the turns ran
//                           out), turns then holding the turns not taken
//   Token(at, out)          one token of the token loop, written at out
//   Clean(), Restart()      whether the reader carries nothing from token
//                           to token, and setting it so
// The kernel's tokens must be the token loop's, unit for unit up to their
// length; what a kept token's copy writes past its length is overwritten
// by the next token or is left past the terminator, where it is no one's.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/lookup/TextRun.h"

namespace tvl {

// Where a long run may be cut into parts: right after a blank. The place
// nearest to target at or before it, down to first (at least 1), else the
// nearest after it, up to last; 0 where there is none.
template <class Unit>
int CutAfterBlank(const Unit* text, int first, int target, int last) {
  constexpr Unit kBlank = 0x20;
  for (int cut = target; cut >= first; --cut)
    if (text[cut - 1] == kBlank) return cut;
  for (int cut = target + 1; cut <= last; ++cut)
    if (text[cut - 1] == kBlank) return cut;
  return 0;
}

// Room a converter keeps from call to call for what the later parts write
// aside: it grows to the most asked for and never throws, since a plugin
// call must not; null where memory is short, and the caller then goes on
// without it.
template <class Unit>
class AsideBuffer {
 public:
  Unit* Reserve(std::size_t units) {
    if (units > m_units) {
      m_data.reset(new (std::nothrow) Unit[units]);
      m_units = m_data ? units : 0;
    }
    return m_data.get();
  }
  std::size_t Units() const { return m_units; }

 private:
  std::unique_ptr<Unit[]> m_data;
  std::size_t m_units = 0;
};

// One part as the kernels see it: where it reads next and where it stops,
// where it writes next and the limit below which any token fits.
template <class In, class Out>
struct RunPart {
  const In* at;
  const In* end;
  Out* out;
  Out* limit;
};

// The driver, with the room the later parts write to. Owned by one
// converter and used by one conversion at a time.
template <class Out>
class PartsRunner {
 public:
  static constexpr int kMostParts = 6;
  // Input units cut into parts at a time (so that what the parts write
  // aside stays in the nearer caches), and the fewest a part may have.
  static constexpr int kWindowUnits = 16 * 1024;
  static constexpr int kFewestPartUnits = 256;
  // The parts a run is cut into, at most the kernel's own, and the fewest
  // units a part may have; 1 part reads or writes a run in one loop. For
  // the tests, which compare the two, and cut short texts into many parts.
  void SetParts(int parts, int fewestPartUnits = kFewestPartUnits) {
    m_parts = std::clamp(parts, 1, kMostParts);
    m_fewestPartUnits = std::max(fewestPartUnits, 1);
  }
  // Of the last run, the later parts joined after the one before: the
  // others were read or written again in one loop.
  int JoinedParts() const { return m_joinedParts; }

  // From consumed and written on, at a token's start with the reader
  // carrying nothing, the kernel's tokens as far as they go in parts and
  // then in one loop, written in place, and a terminator after them.
  // Stops before the run's last unit (a kept look may take the unit after
  // it) and before out has no more room for any token; consumed and
  // written then say where the caller's token loop goes on.
  template <class Kernel>
  void Run(Kernel& kernel, const typename Kernel::In* text, int n, Out* out, int outSize,
           int& consumed, int& written) {
    m_joinedParts = 0;
    if (!text || !out || n - consumed < 2 || outSize - written <= kernel.TokenRoom()) return;
    const int last = n - 1;
    const int parts = std::min(m_parts, Kernel::kMostParts);
    if (parts >= 2 && kernel.CutsAfterBlanks()) {
      bool going = true;
      while (going && last - consumed >= parts * m_fewestPartUnits) {
        const int end = std::min(last, consumed + kWindowUnits);
        switch (parts) {
          case 2: going = Window<2>(kernel, text, end, out, outSize, consumed, written); break;
          case 3: going = Window<3>(kernel, text, end, out, outSize, consumed, written); break;
          case 4: going = Window<4>(kernel, text, end, out, outSize, consumed, written); break;
          case 5: going = Window<5>(kernel, text, end, out, outSize, consumed, written); break;
          default: going = Window<6>(kernel, text, end, out, outSize, consumed, written); break;
        }
      }
    }
    InPlace(kernel, text, last, out, outSize, consumed, written);
    out[written] = 0;
  }

 private:
  template <class Kernel>
  using PartOf = RunPart<typename Kernel::In, Out>;

  // Fewer turns between two looks at the parts' ends and room are left to
  // the parts one at a time.
  static constexpr std::ptrdiff_t kFewestTurns = 8;

  // The kept tokens a part surely has text and room for.
  template <class Kernel>
  static std::ptrdiff_t TurnsLeft(const PartOf<Kernel>& part) {
    return std::min((part.end - part.at) / Kernel::kMostConsumed, (part.limit - part.out) / Kernel::kMostWritten);
  }

  // The token loop's tokens at the part until the reader carries nothing
  // again. Where the part's end or room comes first, nothing is kept: the
  // part stops where it was, and the reader is set back as it was there.
  template <class Kernel>
  static bool Slow(Kernel& kernel, PartOf<Kernel>& part) {
    const typename Kernel::In* at = part.at;
    Out* out = part.out;
    do {
      if (at >= part.end || out >= part.limit) {
        kernel.Restart();
        part.end = part.at;
        return false;
      }
      const TokenStep step = kernel.Token(at, out);
      at += std::max(step.consumed, 1);
      out += step.length;
    } while (!kernel.Clean());
    part.at = at;
    part.out = out;
    return true;
  }

  // One part alone, up to its end or room.
  template <class Kernel>
  static void Finish(Kernel& kernel, PartOf<Kernel>& part) {
    PartOf<Kernel>* one[] = {&part};
    while (part.at < part.end && part.out < part.limit) {
      std::ptrdiff_t turns = TurnsLeft<Kernel>(part);
      if (turns > 0 && kernel.template Advance<1>(one, turns) < 0) continue;
      if (part.at >= part.end || part.out >= part.limit || !Slow(kernel, part)) return;
    }
  }

  // The running parts a token each in turn, while each has at least
  // kFewestTurns left; then the parts near their end alone, the others
  // on in turn.
  template <int K, class Kernel>
  static void TakeTurns(Kernel& kernel, PartOf<Kernel>** running) {
    for (;;) {
      std::ptrdiff_t turns = PTRDIFF_MAX;
      for (int k = 0; k < K; ++k) turns = std::min(turns, TurnsLeft<Kernel>(*running[k]));
      if (turns < kFewestTurns) break;
      const int k = kernel.template Advance<K>(running, turns);
      // A token the kept tables do not hold, outside the turns, so that
      // the loop body calls nothing and the parts' places stay in
      // registers.
      if (k >= 0) Slow(kernel, *running[k]);
    }
    PartOf<Kernel>* left[K];
    int count = 0;
    for (int k = 0; k < K; ++k) {
      if (TurnsLeft<Kernel>(*running[k]) >= kFewestTurns) {
        left[count++] = running[k];
      } else {
        Finish(kernel, *running[k]);
      }
    }
    if constexpr (K > 1) {
      switch (count) {
        case 5: if constexpr (K > 5) TakeTurns<5>(kernel, left); break;
        case 4: if constexpr (K > 4) TakeTurns<4>(kernel, left); break;
        case 3: if constexpr (K > 3) TakeTurns<3>(kernel, left); break;
        case 2: if constexpr (K > 2) TakeTurns<2>(kernel, left); break;
        case 1: Finish(kernel, *left[0]); break;
        default: break;
      }
    }
  }

  // The one loop, in place, from consumed up to end.
  template <class Kernel>
  static void InPlace(Kernel& kernel, const typename Kernel::In* text, int end, Out* out, int outSize,
                      int& consumed, int& written) {
    if (consumed >= end || outSize - written <= kernel.TokenRoom()) return;
    PartOf<Kernel> part{text + consumed, text + end, out + written, out + (outSize - kernel.TokenRoom())};
    Finish(kernel, part);
    consumed = static_cast<int>(part.at - text);
    written = static_cast<int>(part.out - out);
  }

  // From consumed, a token's start with the reader carrying nothing, to
  // the last cut after a blank not past end, in K parts: the first in
  // place, the others aside. Then, in the order of the text, each later
  // part joins where the one before, finished in place by the one loop,
  // ended exactly at its cut with the reader carrying nothing, and out has
  // room for all it wrote and any token after: its tokens are then the
  // ones the one loop would have written. False where the parts could not
  // be cut or a part could not join; consumed and written then say where
  // the one loop goes on.
  template <int K, class Kernel>
  bool Window(Kernel& kernel, const typename Kernel::In* text, int end, Out* out, int outSize,
              int& consumed, int& written) {
    const int begin = consumed;
    int cuts[K + 1];
    cuts[0] = begin;
    const int fewest = m_fewestPartUnits;
    cuts[K] = CutAfterBlank(text, begin + K * fewest, end, end);
    for (int k = 1; k < K && cuts[K] != 0; ++k) {
      const int lowest = cuts[k - 1] + fewest;
      const int highest = cuts[K] - (K - k) * fewest;
      const int even = begin + static_cast<int>(static_cast<std::int64_t>(cuts[K] - begin) * k / K);
      cuts[k] = CutAfterBlank(text, lowest, std::clamp(even, lowest, highest), highest);
      if (cuts[k] == 0) cuts[K] = 0;
    }
    const int room = kernel.TokenRoom();
    const auto asideUnits = [&](int k) {
      return static_cast<std::size_t>(Kernel::kMostWritten) * static_cast<std::size_t>(cuts[k + 1] - cuts[k]) +
             2 * static_cast<std::size_t>(room);
    };
    std::size_t aside = 0;
    for (int k = 1; k < K && cuts[K] != 0; ++k) aside += asideUnits(k);
    Out* next = cuts[K] != 0 ? m_aside.Reserve(aside) : nullptr;
    if (!next) {
      // No blank to cut at, or no memory: the window in one loop.
      InPlace(kernel, text, end, out, outSize, consumed, written);
      return consumed >= end && kernel.Clean() && outSize - written > room;
    }
    PartOf<Kernel> parts[K];
    PartOf<Kernel>* running[K];
    Out* begins[K];
    parts[0] = {text + begin, text + cuts[1], out + written, out + (outSize - room)};
    begins[0] = out + written;
    for (int k = 1; k < K; ++k) {
      parts[k] = {text + cuts[k], text + cuts[k + 1], next, next + (asideUnits(k) - room)};
      begins[k] = next;
      next += asideUnits(k);
    }
    for (int k = 0; k < K; ++k) running[k] = &parts[k];
    TakeTurns<K>(kernel, running);

    consumed = static_cast<int>(parts[0].at - text);
    written = static_cast<int>(parts[0].out - out);
    InPlace(kernel, text, cuts[1], out, outSize, consumed, written);
    for (int k = 1; k < K; ++k) {
      const PartOf<Kernel>& part = parts[k];
      const int length = static_cast<int>(part.out - begins[k]);
      if (consumed != cuts[k] || !kernel.Clean() || outSize - (written + length) <= room) return false;
      std::copy(begins[k], part.out, out + written);
      written += length;
      ++m_joinedParts;
      consumed = static_cast<int>(part.at - text);
      InPlace(kernel, text, cuts[k + 1], out, outSize, consumed, written);
    }
    return consumed == cuts[K] && kernel.Clean();
  }

  AsideBuffer<Out> m_aside;
  int m_parts = kMostParts;
  int m_fewestPartUnits = kFewestPartUnits;
  int m_joinedParts = 0;
};

}  // namespace tvl
