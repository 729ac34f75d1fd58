// What the converter does with the objects of the host's audio framework. It keeps none of them.
#pragma once

#include <tonvert4/com_ptr.h>
#include <tonvert4/host.h>

#include <optional>

#include "converter/chunk_converter.h"
#include "converter/encoder_settings.h"

namespace tonvert {

// Creates and runs an object of the framework; null if its class is missing.
template <class Interface>
ComPtr<Interface> CreateHostObject(REFCLSID clsid) {
  ComPtr<IUnknown> object;
  if (FAILED(CreateInstance(clsid, object)) || FAILED(OleRun(object.Get()))) return {};
  return object.As<Interface>();
}

// The value of a property; 0 if it cannot be read.
template <class Interface, class Owner, class Value>
Value ReadProperty(Interface& object, HRESULT (STDMETHODCALLTYPE Owner::*get)(Value*)) {
  Value value{};
  return SUCCEEDED((object.*get)(&value)) ? value : Value{};
}

// Stores what a settings or wave-format object holds, and returns the type that it is for. Nothing
// is stored or returned for any other object.
std::optional<CodecType> StoreHostSettings(IUnknown* format, EncoderSettings& settings);

// A new wave-format object; null if its class is missing.
ComPtr<IUnknown> MakeWaveFormatHolder(const WaveFormat& format);

// Converts an audio-data object into a new one of its kind. An object that holds no chunk is its
// own result. Throws as ConvertChunk does, and std::bad_alloc if the result cannot be made.
ComPtr<IUnknown> ConvertAudioData(ChunkConverter& converter, IUnknown* input);

// Makes `buffer` hold the chunk. Throws std::bad_alloc.
void FillByteBuffer(IByteBuffer& buffer, const ChunkConverter::Chunk& chunk);

}  // namespace tonvert
