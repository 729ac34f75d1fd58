// The two dual interfaces as late binding sees them.
#pragma once

#include <tonvert4/tonvert4.h>

#include "platform/server/dispatch_table.h"

namespace tonvert {

// Ties the methods of the two dual interfaces to the dispatch ids and names by which late-bound
// callers reach them. CAudioInfo passes AudioInfoMembers to its Dispatch base as a template
// argument, so calls by id and calls through the vtable meet in the same methods. The member
// pointers make the compiler reject an entry whose method is gone. Ids are part of the interface
// that clients may have stored: an existing entry keeps its number, and gaps such as the one
// between 0x4 and 0xB are not to be closed. Parameter names stand in the order of the method's
// parameters.
inline constexpr DispatchMember Tonvert4Members[] = {
    Method<&ITonvert4::InitConverter>(0x2, "InitConverter", "type"),
    Method<&ITonvert4::ConvertArray>(0x3, "ConvertArray", "ArrayInp", Out("ArrayOut")),
    Method<&ITonvert4::ConvertArray2>(0x4, "ConvertArray2", "AudioDataInp", Out("AudioDataOut")),
    Method<&ITonvert4::SetFormatPCM>(0xB, "SetFormatPCM", "SampleRate", "Channels", "SampleSize",
                                     "ChannelsMask"),
    Method<&ITonvert4::SetFormatGSM>(0xC, "SetFormatGSM", "SampleRate"),
    Method<&ITonvert4::SetFormatMSADPCM>(0xD, "SetFormatMSADPCM", "SampleRate", "Channels"),
    Method<&ITonvert4::SetFormatIMAADPCM>(0xE, "SetFormatIMAADPCM", "SampleRate", "Channels",
                                          "Platform"),
    Method<&ITonvert4::SetFormatALAW>(0xF, "SetFormatALAW", "SampleRate", "Channels"),
    Method<&ITonvert4::SetFormatULAW>(0x10, "SetFormatULAW", "SampleRate", "Channels"),
    Method<&ITonvert4::SetFormatDSP>(0x11, "SetFormatDSP"),
    Method<&ITonvert4::SetFormatOggVorbis>(0x12, "SetFormatOggVorbis", "SampleRate", "Channels",
                                           "Bitrate", "MinBitrate", "MaxBitrate", "Quality"),
    Method<&ITonvert4::SetFormatG721>(0x13, "SetFormatG721", "SampleRate"),
    Method<&ITonvert4::SetFormatG723>(0x14, "SetFormatG723", "SampleRate", "SampleSize"),
    Method<&ITonvert4::SetFormatG726>(0x15, "SetFormatG726", "SampleRate", "SampleSize"),
    Method<&ITonvert4::SetFormatG729>(0x16, "SetFormatG729", "SampleRate"),
    Method<&ITonvert4::SetFormatVOX>(0x18, "SetFormatVOX", "SampleRate"),
    Method<&ITonvert4::SetFormatMP2>(0x19, "SetFormatMP2", "SampleRate", "Bitrate", "Channels"),
    Method<&ITonvert4::SetFormatMP3>(0x1A, "SetFormatMP3", "SampleRate", "Bitrate", "Channels"),
    Method<&ITonvert4::SetFormatMPC>(0x1C, "SetFormatMPC", "SampleRate", "Channels", "Quality"),
    Method<&ITonvert4::SetFormatAC3>(0x1D, "SetFormatAC3", "SampleRate", "Bitrate", "Channels",
                                     "ChannelsMask"),
    Method<&ITonvert4::SetFormatAMR>(0x1F, "SetFormatAMR", "SampleRate", "Mode"),
    Method<&ITonvert4::SetFormatAudio>(0x28, "SetFormatAudio", "Format"),
    Property<&ITonvert4::get_AudioInfoOutput>(0x32, "AudioInfoOutput"),
    Property<&ITonvert4::get_AudioInfoInput>(0x33, "AudioInfoInput"),
    Method<&ITonvert4::SetAdditionalParam>(0x46, "SetAdditionalParam", "ParamName", "ParamValue"),
    Method<&ITonvert4::GetAdditionalParam>(0x47, "GetAdditionalParam", "ParamName",
                                           Out("ParamValue")),
};

// Each entry wraps a getter, so the properties can be read but not set. The names leave out the
// get_ prefix, as a script would write them. Ids count within their own interface: 0x2 is
// SampleRate here and InitConverter in the table above. They run from 0x2 to 0xD without a gap, so
// a new property can take the next number without moving the others.
inline constexpr DispatchMember AudioInfoMembers[] = {
    Property<&IAudioInfo::get_SampleRate>(0x2, "SampleRate"),
    Property<&IAudioInfo::get_Bitrate>(0x3, "Bitrate"),
    Property<&IAudioInfo::get_Duration>(0x4, "Duration"),
    Property<&IAudioInfo::get_Samples>(0x5, "Samples"),
    Property<&IAudioInfo::get_Channels>(0x6, "Channels"),
    Property<&IAudioInfo::get_ChannelsMask>(0x7, "ChannelsMask"),
    Property<&IAudioInfo::get_SampleSize>(0x8, "SampleSize"),
    Property<&IAudioInfo::get_FormatTag>(0x9, "FormatTag"),
    Property<&IAudioInfo::get_FormatString>(0xA, "FormatString"),
    Property<&IAudioInfo::get_BlockAlign>(0xB, "BlockAlign"),
    Property<&IAudioInfo::get_CompressRate>(0xC, "CompressRate"),
    Property<&IAudioInfo::get_Size>(0xD, "Size"),
};

}  // namespace tonvert
