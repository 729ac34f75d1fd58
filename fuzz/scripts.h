// Any bytes, read as a script of calls on a converter. The fuzzers run these, and so does the test
// of the inputs that once showed a fault.
#pragma once

#include <algorithm>

#include "core/bytes.h"
#include "tests/support/files.h"

namespace tonvert::test {

// A byte of options, a byte that chooses the cuts, then one chunk's header and the stream.
void RunDecodeScript(ByteView script);
Bytes MakeDecodeScript(const Wave& stream);

// Settings, named parameters, chunks, ends of stream and initialisations, in any order.
void RunCallScript(ByteView script);
Bytes MakeCallScript(const WaveFormat& target);

// Takes values from the front of a script. Beyond its end they are 0.
class ScriptReader {
 public:
  explicit ScriptReader(ByteView script) : m_Rest(script) {}

  bool AtEnd() const { return m_Rest.empty(); }
  ByteView Rest() const { return m_Rest; }

  ByteView Take(size_t count) {
    const ByteView taken = m_Rest.first(std::min(count, m_Rest.size()));
    m_Rest = m_Rest.subspan(taken.size());
    return taken;
  }

  template <class T = uint8_t>
  T Read() {
    uint8_t bytes[sizeof(T)] = {};
    std::ranges::copy(Take(sizeof(T)), bytes);
    return LoadLe<T>(bytes);
  }

  template <class Table>
  const auto& OneOf(const Table& table) {
    return table[Read() % std::size(table)];
  }

  WaveFormat Header() {
    const WaveFormat header = WaveFormat::ParseTruncated(m_Rest).value_or(WaveFormat{});
    Take(header.Bytes().size());
    return header;
  }

 private:
  ByteView m_Rest;
};

}  // namespace tonvert::test
