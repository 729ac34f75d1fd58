// Huffman decoding.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "musepack/code_tables.h"
#include "musepack/decoder/bit_reader.h"

namespace tonvert::MPC_DECODER {

// Finds a code by its first bits. The few that are longer than MaxIndexBits are searched for.
class CodeLookup {
 public:
  struct Entry {
    int8_t Value = 0;
    uint8_t Length = 0;
  };

  constexpr CodeLookup() = default;

  // `table` must outlive the lookup.
  explicit constexpr CodeLookup(const MPC::CodeTable& table) : m_Table(&table) {
    const int longest = std::ranges::max(table.Codes, {}, &MPC::Code::Length).Length;
    const int indexBits = std::min(longest, MaxIndexBits);
    m_Shift = 64 - indexBits;
    for (int i = 0; i < table.Count; ++i) {
      const int freeBits = indexBits - table.Codes[i].Length;
      if (freeBits < 0) continue;
      std::fill_n(&m_Entries[table.Codes[i].Bits << freeBits], 1 << freeBits, EntryOf(i));
    }
  }

  // The code at the top of `bits`. The codes are complete, so there always is one.
  Entry Find(uint64_t bits) const {
    const Entry entry = m_Entries[bits >> m_Shift];
    return entry.Length != 0 ? entry : Search(bits);
  }

  int Read(BitReader& reader) const {
    const Entry entry = Find(reader.PeekBits());
    reader.Skip(entry.Length);
    return entry.Value;
  }

 private:
  static constexpr int MaxIndexBits = 10;

  constexpr Entry EntryOf(int index) const {
    return {static_cast<int8_t>(m_Table->FirstValue + index),
            static_cast<uint8_t>(m_Table->Codes[index].Length)};
  }

  [[gnu::cold]] Entry Search(uint64_t bits) const {
    int i = 0;
    while (bits >> (64 - m_Table->Codes[i].Length) != m_Table->Codes[i].Bits) ++i;
    return EntryOf(i);
  }

  const MPC::CodeTable* m_Table = nullptr;
  int m_Shift = 0;
  std::array<Entry, 1 << MaxIndexBits> m_Entries{};
};

// The lookups for the codes of one stream version.
struct CodeLookups {
  explicit constexpr CodeLookups(const MPC::CodeBook& codes)
      : ScaleFactorPattern(codes.ScaleFactorPattern),
        ScaleFactorDifference(codes.ScaleFactorDifference),
        ResolutionDifference(codes.ResolutionDifference) {
    for (size_t i = 0; i < Samples.size(); ++i) Samples[i] = CodeLookup(codes.SampleTables[i]);
  }

  CodeLookup ScaleFactorPattern;
  CodeLookup ScaleFactorDifference;
  CodeLookup ResolutionDifference;
  std::array<CodeLookup, 2 * MPC::MaxHuffmanResolution> Samples;
};

}  // namespace tonvert::MPC_DECODER
