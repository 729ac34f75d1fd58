// The Huffman codes of stream version 0xF7, for both directions.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>

#include "musepack/frame_format.h"

namespace tonvert::MPC {

struct Code {
  uint16_t Bits = 0;  // the last bit of the code is bit 0
  uint16_t Length = 0;
};

// A complete prefix code for the `Count` values from `FirstValue` up.
struct CodeTable {
  static constexpr int MaxCount = 63;
  static constexpr int MaxLength = 14;

  int FirstValue = 0;
  int Count = 0;
  std::array<Code, MaxCount> Codes{};  // by value - FirstValue

  constexpr Code CodeOf(int value) const { return Codes[value - FirstValue]; }
};

// The canonical code for a list of lengths: longer codes come before shorter ones, and within one
// length the smaller value gets the smaller code.
constexpr CodeTable BuildCodeTable(int firstValue, std::initializer_list<uint16_t> lengths) {
  CodeTable table = {firstValue, static_cast<int>(lengths.size())};
  uint16_t next = 0;
  for (uint16_t length = CodeTable::MaxLength; length > 0; --length, next /= 2) {
    for (int i = 0; i < table.Count; ++i) {
      if (lengths.begin()[i] == length) table.Codes[i] = {next++, length};
    }
  }
  return table;
}

// The codes that every stream version has, each version with its own bits.
struct CodeBook {
  CodeTable ScaleFactorPattern;
  CodeTable ScaleFactorDifference;
  CodeTable ResolutionDifference;
  std::array<CodeTable, 2 * MaxHuffmanResolution> SampleTables;

  // A band's first bit is its `choice` between the two tables of its resolution.
  static constexpr int SampleTableIndex(int resolution, int choice) {
    return 2 * (resolution - 1) + choice;
  }
  constexpr const CodeTable& Samples(int resolution, int choice) const {
    return SampleTables[SampleTableIndex(resolution, choice)];
  }
};

// clang-format off

// The highest band that a frame codes; -1 for a silent frame.
inline constexpr CodeTable LastBandCodes =
    BuildCodeTable(-1, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 7, 6, 5, 5, 5, 4, 4,
                        2, 2, 3, 5, 6, 7, 8, 8});

inline constexpr CodeBook VersionF7Codes = {
  .ScaleFactorPattern = BuildCodeTable(0, {3, 1, 3, 2}),
  .ScaleFactorDifference = BuildCodeTable(-7, {6, 5, 5, 5, 4, 3, 3, 4, 3, 3, 4, 4, 5, 5, 6, 4}),
  .ResolutionDifference = BuildCodeTable(-5, {8, 7, 5, 4, 2, 1, 3, 6, 9, 9}),
  .SampleTables = {
    BuildCodeTable(0, {6, 5, 6, 5, 4, 5, 6, 5, 6, 5, 4, 5, 4, 3, 4, 5, 4, 5, 6, 5, 6, 5, 4, 5, 6, 5,
                       6}),
    BuildCodeTable(0, {8, 7, 9, 7, 4, 7, 8, 7, 9, 6, 4, 7, 4, 1, 4, 7, 4, 7, 9, 7, 8, 7, 4, 7, 9, 7,
                       8}),
    BuildCodeTable(0, {7, 6, 5, 5, 7, 5, 4, 4, 4, 5, 5, 4, 3, 4, 5, 5, 4, 4, 4, 5, 7, 5, 5, 6, 7}),
    BuildCodeTable(0, {10, 7, 6, 8, 10, 7, 5, 3, 5, 7, 6, 3, 2, 3, 6, 7, 5, 3, 5, 7, 10, 7, 6, 7,
                       10}),
    BuildCodeTable(-3, {4, 3, 2, 2, 3, 3, 4}),
    BuildCodeTable(-3, {5, 4, 2, 2, 2, 3, 5}),
    BuildCodeTable(-4, {4, 3, 3, 3, 3, 3, 3, 3, 4}),
    BuildCodeTable(-4, {5, 4, 3, 2, 2, 3, 4, 4, 5}),
    BuildCodeTable(-7, {6, 5, 4, 4, 4, 3, 3, 3, 3, 4, 4, 4, 5, 5, 6}),
    BuildCodeTable(-7, {8, 6, 5, 4, 3, 3, 3, 3, 3, 3, 4, 5, 5, 7, 8}),
    BuildCodeTable(-15, {7, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5, 5,
                         5, 5, 6, 6, 6, 7}),
    BuildCodeTable(-15, {13, 13, 10, 9, 8, 7, 6, 5, 5, 5, 4, 4, 4, 4, 4, 3, 4, 4, 4, 4, 4, 5, 5, 5,
                         6, 7, 8, 8, 11, 13, 13}),
    BuildCodeTable(-31, {8, 8, 8, 8, 7, 7, 7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 5,
                         5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
                         6, 6, 7, 7, 7, 7, 7, 7, 7, 8, 8, 8, 8}),
    BuildCodeTable(-31, {14, 14, 14, 14, 12, 10, 10, 9, 9, 9, 8, 8, 7, 7, 7, 6, 6, 6, 6, 6, 6, 5, 5,
                         5, 5, 5, 5, 5, 5, 5, 5, 4, 4, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 6, 6, 6, 6, 6,
                         7, 7, 7, 8, 8, 9, 9, 10, 10, 10, 12, 14, 14, 14, 14}),
  },
};

// clang-format on

}  // namespace tonvert::MPC
