#pragma once

#include <tonvert4/byte_array.h>
#include <tonvert4/tonvert4.h>
#include <tonvert4/variant.h>

#include <string>

#include "component.h"
#include "input_file.h"

namespace tonvert::sample {

struct AudioFormat {
  LONG Rate = 0;
  LONG Channels = 0;
  LONG Bits = 0;
  LONG Mask = 0;  // 0 stands for the default layout
};

// A converter object, fed from the start of a file.
class Converter {
 public:
  explicit Converter(InputFile& input);

  ITonvert4& operator*() const { return *m_Object; }
  ITonvert4* operator->() const { return m_Object.Get(); }

  void Set(std::string_view name, const Variant& value);

  // Converts about `size` more bytes of the file, or ends the stream once all have gone in. The
  // output chunk is valid until the next call.
  ByteView ConvertNext(size_t size);
  bool HasEnded() const { return m_HasEnded; }

  // What the decoder has found so far.
  AudioFormat InputFormat() const;
  std::string InputName() const;
  double InputSeconds() const;

  std::string OutputDescription() const;

 private:
  Variant Get(std::string_view name) const;

  InputFile& m_Input;
  ComPtr<ITonvert4> m_Object = Create<ITonvert4>(CLSID_Tonvert4);
  ByteArray m_InputChunk;
  ByteArray m_OutputChunk;
  bool m_HasEnded = false;
};

}  // namespace tonvert::sample
