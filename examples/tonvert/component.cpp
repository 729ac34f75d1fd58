/*
 * Turns failed COM results into Failure exceptions, and offers the classes of both modules for
 * creation.
 */
#include "component.h"

#include <tonvert4/error_info.h>
#include <tonvert4/host.h>
#include <tonvert4/tonvert4.h>

#include <cstdio>

#include "failure.h"

namespace tonvert::sample {

void Check(HRESULT result, std::string_view what) {
  if (SUCCEEDED(result)) return;
  char code[sizeof "error 0x12345678"];
  std::snprintf(code, sizeof code, "error 0x%08X", static_cast<unsigned>(result));
  // The bare code is shown only when there is no description.
  const std::string description = TakeErrorDescription();
  throw Failure(std::string(what) + ": " + (description.empty() ? code : description));
}

// m_Apartment is the first member, so COM has started before either module is offered a class.
Component::Component() {
  for (const CLSID& clsid : HostClassIds) {
    Check(m_Framework.Offer(clsid), "cannot load the module TonvertHost");
  }
  Check(m_Converter.Offer(CLSID_Tonvert4), "cannot load the module DolvexTonvert4");
}

}  // namespace tonvert::sample
