/*
 * Passes the host's audio-data objects through a ChunkConverter and packs each result into a new
 * object of the same form. One form holds header and audio in a single buffer, the other in two
 * separate ones. Both read the converter's output duration before and after the conversion, and
 * these two values become the start and end times of the new object. An input from which no chunk
 * can be read is handed back as it is.
 */
#include <algorithm>
#include <new>
#include <span>

#include "converter/host_objects.h"

namespace tonvert {
namespace {

using Chunk = ChunkConverter::Chunk;

// Nothing for a null pointer, whatever the size.
std::span<uint8_t> BytesAt(BYTE* data, LONG size) {
  // The sign is tested before the cast, which would turn a negative size into a huge one.
  return {data, data && size > 0 ? static_cast<size_t>(size) : 0};
}

std::span<uint8_t> DataOf(IAudioData& object) {
  return BytesAt(ReadProperty(object, &IAudioData::get_Buffer),
                 ReadProperty(object, &IAudioData::get_DataSize));
}

// Copies the pieces in a row into the block that `allocate` makes and `get` hands out.
template <class Object, class Allocate, class Get>
LONG Fill(Object& object, Allocate allocate, Get get, ByteView first, ByteView second = {}) {
  // Added in 64 bits so that the sum cannot wrap, and checked before it is narrowed to LONG.
  const uint64_t total = uint64_t{first.size()} + second.size();
  if (total > GrowBuffer::MaxSize) throw std::bad_alloc();
  const auto size = static_cast<LONG>(total);
  // The block is asked for only after a successful allocation, since it is the new one that must
  // be filled. A null block counts as a failed allocation.
  BYTE* const block = SUCCEEDED((object.*allocate)(size)) ? ReadProperty(object, get) : nullptr;
  if (!block) throw std::bad_alloc();
  std::ranges::copy(second, std::ranges::copy(first, block).out);
  return size;
}

// Takes an end, but the object stores a length: start 1.5 and end 2.0 give a duration of 0.5.
template <class Form>
ComPtr<Form> MakeAudioData(REFCLSID clsid, double start, double end) {
  ComPtr<Form> object = CreateHostObject<Form>(clsid);
  if (!object) throw std::bad_alloc();
  object->put_StartTime(start);
  object->put_Duration(end - start);
  return object;
}

ComPtr<IUnknown> ConvertHeaderForm(ChunkConverter& converter, IAudioDataWithHeader& input) {
  const std::span<uint8_t> bytes = DataOf(input);
  std::optional<WaveFormat> header = WaveFormat::Parse(bytes);
  if (!header) return {};
  header->wBitsPerSample = static_cast<uint16_t>(StoredSampleSize(header->wBitsPerSample));

  // Must be read before ConvertChunk, because the same field supplies the end time afterwards.
  const double start = converter.OutputRecord().Duration;
  const Chunk chunk = converter.ConvertChunk({*header, bytes.subspan(header->Bytes().size())});
  // Works on the input object's own buffer, so the host sees the change there.
  converter.RewriteInputHeader(bytes);

  const auto output = MakeAudioData<IAudioDataWithHeader>(CLSID_AudioDataWithHeader, start,
                                                          converter.OutputRecord().Duration);
  // Fill runs first as the argument, so the size is set once the block exists and holds the data.
  output->put_DataSize(Fill(*output, &IAudioData::Allocate, &IAudioData::get_Buffer,
                            chunk.Header.Bytes(), chunk.Audio));
  return output.As<IUnknown>();
}

ComPtr<IUnknown> ConvertFormatForm(ChunkConverter& converter, IAudioDataWithFormat& input) {
  using Form = IAudioDataWithFormat;
  const ByteView audio = DataOf(input);
  const ByteView format =
      BytesAt(ReadProperty(input, &Form::get_Format), ReadProperty(input, &Form::get_FormatSize));
  const std::optional<WaveFormat> header = WaveFormat::Parse(format);
  // The empty result makes ConvertAudioData return the input. A format block larger than
  // WaveFormat is turned down even if its start parses.
  if (!audio.data() || !header || format.size() > sizeof(WaveFormat)) return {};

  const double start = converter.OutputRecord().Duration;
  const Chunk chunk = converter.ConvertChunk({*header, audio});

  const auto output =
      MakeAudioData<Form>(CLSID_AudioDataWithFormat, start, converter.OutputRecord().Duration);
  Fill(*output, &Form::Allocate, &Form::get_Buffer, chunk.Audio);
  Fill(*output, &Form::AllocateFormat, &Form::get_Format, chunk.Header.Bytes());
  return output.As<IUnknown>();
}

}  // namespace

ComPtr<IUnknown> ConvertAudioData(ChunkConverter& converter, IUnknown* input) {
  const ComPtr<IUnknown> object(input);
  ComPtr<IUnknown> output;
  // The order decides for an object that offers both interfaces: it is treated as the form with
  // the header in the buffer.
  if (const auto withHeader = object.As<IAudioDataWithHeader>()) {
    output = ConvertHeaderForm(converter, *withHeader);
  } else if (const auto withFormat = object.As<IAudioDataWithFormat>()) {
    output = ConvertFormatForm(converter, *withFormat);
  }
  return output ? output : object;
}

void FillByteBuffer(IByteBuffer& buffer, const Chunk& chunk) {
  Fill(buffer, &IByteBuffer::Allocate, &IByteBuffer::get_Buffer, chunk.Header.Bytes(), chunk.Audio);
}

}  // namespace tonvert
