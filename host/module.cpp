/*
 * Tells the COM server which classes it can create, as constant data with no code to run. Each
 * table row ties a class id and two strings to the static function that makes the object, and the
 * module description carries the whole table.
 */
#include "host/aac_settings.h"
#include "host/data_objects.h"
#include "host/mp3_settings.h"
#include "host/vorbis_settings.h"
#include "platform/server/module_description.h"

namespace tonvert {
namespace {

// A new class needs its id, strings and Create function in one row here.
constexpr ComClass Classes[] = {
    {CLSID_Mp3EncoderSettings, "TonvertHost.Mp3EncoderSettings", "Mp3EncoderSettings Class",
     CMp3EncoderSettings::Create},
    {CLSID_AacEncoderSettings, "TonvertHost.AacEncoderSettings", "AacEncoderSettings Class",
     CAacEncoderSettings::Create},
    {CLSID_VorbisEncoderSettings, "TonvertHost.VorbisEncoderSettings",
     "VorbisEncoderSettings Class", CVorbisEncoderSettings::Create},
    {CLSID_WaveFormatHolder, "TonvertHost.WaveFormatHolder", "WaveFormatHolder Class",
     CWaveFormatHolder::Create},
    {CLSID_ByteBuffer, "TonvertHost.ByteBuffer", "ByteBuffer Class", CByteBuffer::Create},
    {CLSID_AudioDataWithHeader, "TonvertHost.AudioDataWithHeader", "AudioDataWithHeader Class",
     CAudioDataWithHeader::Create},
    {CLSID_AudioDataWithFormat, "TonvertHost.AudioDataWithFormat", "AudioDataWithFormat Class",
     CAudioDataWithFormat::Create},
};

}  // namespace

// Designated initializers must keep the order in which ModuleDescription declares its members.
constexpr ModuleDescription ThisModule = {.Name = "TonvertHost",
                                          .AppId = TonvertGuid(0x1E),
                                          .TypeLibraryId = nullptr,
                                          .Classes = Classes};

}  // namespace tonvert
