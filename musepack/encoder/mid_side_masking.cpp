#include "musepack/encoder/mid_side_masking.h"

#include <algorithm>

#include "musepack/encoder/float_math.h"
#include "musepack/encoder/simultaneous_masking.h"

namespace tonvert::MPC_ENCODER {
namespace {

// The values of both signals of a pair in one partition.
struct Pair {
  float First;
  float Second;

  float Min() const { return std::min(First, Second); }
  float Max() const { return std::max(First, Second); }
  float Balance() const { return Max() > 0 ? Min() / Max() : 0.0f; }
};

struct Partition {
  int Index;
  Pair LeftRightEnergy;
  Pair MidSideEnergy;
};

// The transform is linear, so the spectra of sum and difference need no transforms of their own.
void MidSideSpectra(const PerChannel<LongSpectrum>& spectra, PerLine& mid, PerLine& side) {
  const auto& [left, right] = spectra;
  for (int k = 0; k < LineCount; ++k) {
    mid[k] = 0.5f * (Square(left.Re[k] + right.Re[k]) + Square(left.Im[k] + right.Im[k]));
    side[k] = 0.5f * (Square(left.Re[k] - right.Re[k]) + Square(left.Im[k] - right.Im[k]));
  }
}

// For low bit rates: where mid and side differ more than left and right do, the weaker is given up.
Pair DropWeaker(const Partition& partition, Pair threshold, Pair otherwise) {
  if (partition.Index == 0) return threshold;
  const Pair energy = partition.MidSideEnergy;
  if (partition.LeftRightEnergy.Balance() <= energy.Balance()) return otherwise;
  (energy.Second >= energy.First ? threshold.First : threshold.Second) = MidSideCeiling;
  return threshold;
}

// With a sound near the middle, two ears hear noise that comes from elsewhere better than one does.
// The weaker signal's threshold falls towards `share` of its energy, and `kept` of the gap stays.
Pair ProtectWeaker(const Partition& partition, Pair threshold, float share, float kept) {
  const Pair channels = partition.LeftRightEnergy;
  const Pair energy = partition.MidSideEnergy;
  if (channels.Max() >= 4 * channels.Min() || energy.First == energy.Second) return threshold;
  float& weaker = energy.First < energy.Second ? threshold.First : threshold.Second;
  const float goal = share * energy.Min() * PartitionWidthInverse[partition.Index];
  if (goal < weaker) weaker = kept * weaker + (1 - kept) * goal;
  return threshold;
}

Pair MidSideThresholds(const Partition& partition, Pair leftRightThreshold, int mode) {
  constexpr float Minus2Db = 0.63095734f, Minus2Point5Db = 0.56234133f, Minus3Db = 0.50118723f;
  const float louder = partition.LeftRightEnergy.Max();
  const float common =
      louder > 0 ? leftRightThreshold.Min() * partition.MidSideEnergy.Max() / louder : 0.0f;
  const Pair threshold = {common, common};
  switch (mode) {
    case 3:
      return DropWeaker(partition, threshold, {MidSideCeiling, MidSideCeiling});
    case 4:
      return DropWeaker(partition, threshold, threshold);
    case 5:
      return {common, 2 * common};
    case 11:
      return ProtectWeaker(partition, threshold, Minus2Db, 0.25f);
    case 12:
      return ProtectWeaker(partition, threshold, Minus2Point5Db, 0.125f);
    case 13:
      return ProtectWeaker(partition, threshold, Minus3Db, 0.0625f);
    case 15:
      return ProtectWeaker(partition, threshold, Minus3Db, 0);
    default:
      return threshold;
  }
}

}  // namespace

PerChannel<BlockAnalysis> AnalyzeMidSide(const PerChannel<LongSpectrum>& spectra,
                                         const PerChannel<BlockAnalysis>& leftRight,
                                         int midSideMode) {
  PerChannel<BlockAnalysis> midSide;
  auto& [mid, side] = midSide;
  const auto& [left, right] = leftRight;
  MidSideSpectra(spectra, mid.Power, side.Power);
  for (BlockAnalysis& signal : midSide) {
    signal.Energy = PartitionEnergies(signal.Power);
    signal.AthFactor = (left.AthFactor + right.AthFactor) / 2;
  }
  for (int p = 0; p < PartitionCount; ++p) {
    const Partition partition = {
        p, {left.Energy[p], right.Energy[p]}, {mid.Energy[p], side.Energy[p]}};
    const Pair threshold =
        MidSideThresholds(partition, {left.Threshold[p], right.Threshold[p]}, midSideMode);
    mid.Threshold[p] = threshold.First;
    side.Threshold[p] = threshold.Second;
  }
  return midSide;
}

}  // namespace tonvert::MPC_ENCODER
