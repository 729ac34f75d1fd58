/*
 * Implements the objects that carry formats, bytes and audio, each storing its bytes in a Block.
 * Most hand out pointers into that storage, which the next allocation replaces; CWaveFormatHolder
 * instead copies on the way in and out. AudioData holds what both forms of audio share.
 */
#pragma once

#include <tonvert4/heap_block.h>
#include <tonvert4/host_data.h>

#include <cstring>

#include "host/block.h"
#include "platform/server/com_object.h"
#include "platform/server/dispatch.h"

namespace tonvert {

class CWaveFormatHolder final : public ComObject<CWaveFormatHolder, IWaveFormatHolder> {
 public:
  STDMETHODIMP GetCopy(WAVEFORMATEX** format, LONG* size) override {
    // Cleared before any check, so that a failure leaves null and 0 in whichever of the two was
    // given.
    if (format) *format = nullptr;
    if (size) *size = 0;
    if (!format || !size) return E_POINTER;
    if (m_Format.Size() == 0) return S_OK;

    // The outputs are set only once the copy is complete, and release then passes the block to the
    // caller.
    auto copy = AllocateHeapBlock<WAVEFORMATEX>(m_Format.Size());
    if (!copy) return E_OUTOFMEMORY;
    std::memcpy(copy.get(), m_Format.Data(), m_Format.Size());
    *format = copy.release();
    *size = m_Format.Size();
    return S_OK;
  }

  STDMETHODIMP SetFormat(const WAVEFORMATEX* format, LONG size) override {
    if (!format) return E_POINTER;
    const HRESULT result = m_Format.Allocate(size);
    // Reads size bytes from format, so the caller must have that many. A refused size leaves the
    // earlier format in place.
    if (SUCCEEDED(result)) std::memcpy(m_Format.Data(), format, size);
    return result;
  }

 private:
  Block m_Format;
};

// Callers may store these dispatch IDs, so they must stay as they are. The buffer's raw pointer is
// reached through the interface alone.
inline constexpr DispatchMember ByteBufferMembers[] = {
    Method<&IByteBuffer::Allocate>(1, "Allocate", "Size"),
    Property<&IByteBuffer::get_Size>(2, "Size"),
};

class CByteBuffer final : public ComObject<CByteBuffer, Dispatch<IByteBuffer, ByteBufferMembers>> {
 public:
  STDMETHODIMP Allocate(LONG size) override { return m_Buffer.Allocate(size); }
  STDMETHODIMP get_Buffer(BYTE** out) override { return ReturnValue(m_Buffer.Data(), out); }
  STDMETHODIMP get_Size(LONG* out) override { return ReturnValue(m_Buffer.Size(), out); }

 private:
  Block m_Buffer;
};

template <class Self, class Form>
class AudioData : public ComObject<Self, Form> {
 public:
  STDMETHODIMP Allocate(LONG size) final {
    const HRESULT result = m_Buffer.Allocate(size);
    // The order matters, as put_DataSize checks against the new buffer. If allocation fails, the
    // old buffer and its data size both remain.
    return FAILED(result) ? result : put_DataSize(size);
  }

  STDMETHODIMP get_Buffer(BYTE** out) final { return ReturnValue(m_Buffer.Data(), out); }
  STDMETHODIMP get_DataSize(LONG* out) final { return ReturnValue(m_DataSize, out); }
  STDMETHODIMP put_DataSize(LONG size) final {
    // Keeps m_DataSize within the buffer: after Allocate(100), 60 is accepted and 101 is refused.
    return size >= 0 && size <= m_Buffer.Size() ? StoreValue(size, m_DataSize) : E_INVALIDARG;
  }

  STDMETHODIMP get_StartTime(DOUBLE* out) final { return ReturnValue(m_StartTime, out); }
  STDMETHODIMP put_StartTime(DOUBLE value) final { return StoreValue(value, m_StartTime); }
  STDMETHODIMP get_Duration(DOUBLE* out) final { return ReturnValue(m_Duration, out); }
  STDMETHODIMP put_Duration(DOUBLE value) final { return StoreValue(value, m_Duration); }

 private:
  Block m_Buffer;
  LONG m_DataSize = 0;
  DOUBLE m_StartTime = 0;
  DOUBLE m_Duration = 0;
};

class CAudioDataWithHeader final : public AudioData<CAudioDataWithHeader, IAudioDataWithHeader> {};

class CAudioDataWithFormat final : public AudioData<CAudioDataWithFormat, IAudioDataWithFormat> {
 public:
  STDMETHODIMP AllocateFormat(LONG size) override { return m_Format.Allocate(size); }
  STDMETHODIMP get_Format(BYTE** out) override { return ReturnValue(m_Format.Data(), out); }
  STDMETHODIMP get_FormatSize(LONG* out) override { return ReturnValue(m_Format.Size(), out); }

 private:
  // Allocated apart from the audio, so that replacing one leaves pointers into the other valid.
  Block m_Format;
};

}  // namespace tonvert
