/*
 * Describes the COM module as constant data: a table pairs each class ID with its names and
 * creating function, and ThisModule joins it to the application and type library IDs.
 */
#include "converter/audio_info.h"
#include "converter/tonvert4_object.h"
#include "platform/server/module_description.h"

namespace tonvert {
namespace {

constexpr ComClass Classes[] = {
    {CLSID_Tonvert4, "DolvexTonvert4.Tonvert4", "Tonvert4 Class", CTonvert4::Create},
    {CLSID_AudioInfo, "DolvexTonvert4.AudioInfo", "AudioInfo Class", CAudioInfo::Create},
};

}  // namespace

// Holds the library ID by address, which stays valid because the ID is a namespace-scope constant.
constexpr ModuleDescription ThisModule = {.Name = "DolvexTonvert4",
                                          .AppId = TonvertGuid(0x06),
                                          .TypeLibraryId = &LIBID_DolvexTonvert4Lib,
                                          .Classes = Classes};

}  // namespace tonvert
