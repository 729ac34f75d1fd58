#include "pcm/channel_matrix.h"

#include <cmath>
#include <numbers>

#include "pcm/speakers.h"

namespace tonvert::PCM_CODEC {
namespace {

using enum Speaker;

constexpr double Plus3Db = std::numbers::sqrt2;
constexpr double Minus3Db = std::numbers::sqrt2 / 2;
constexpr double Plus1Db = 1.1220184543019633;
constexpr double Plus2Db = 1.2589254117941673;

struct Pair {
  Speaker Left;
  Speaker Right;
};

constexpr Pair Fronts = {FL, FR};
constexpr Pair Backs = {BL, BR};
constexpr Pair Sides = {SL, SR};

// The speakers that the rules know where to put.
constexpr uint32_t MainSpeakers = MaskOf(FL, FR, FC, BL, BR, BC, SL, SR);

struct Layout {
  uint32_t Mask;

  bool Has(Speaker speaker) const { return HasSpeaker(Mask, speaker); }
  bool Has(Pair pair) const { return Has(pair.Left) && Has(pair.Right); }
  bool HasAny(Pair pair) const { return Has(pair.Left) || Has(pair.Right); }
  bool HasRear() const { return Has(BC) || HasAny(Backs); }
  uint32_t WithoutLfe() const { return Mask & ~MaskOf(LFE); }
};

// The rules for layouts that have the main speakers. A later entry replaces an earlier one.
class LayoutRules {
 public:
  LayoutRules(const LayoutPair& layouts, bool asIs) : m_In{layouts.Input}, m_Out{layouts.Output} {
    ForEachSpeaker(m_In.Mask, [&](Speaker speaker, int) { Set(speaker, speaker, 1); });
    if (m_In.WithoutLfe() == m_Out.WithoutLfe()) {
      // Two channels into one are halved, even if the other is the LFE and is dropped.
      if (m_Out.Mask == MaskOf(FL) && m_In.Has(LFE)) Set(FL, FL, 0.5);
      m_Handled = true;
    } else if (asIs && CopyFronts()) {
      if (BacksMoveToSides()) MoveBacks();
      MoveSides();
    } else if (m_Out.Has(FL) && !m_Out.Has(FR) && !m_Out.Has(FC)) {
      MixToMono(FL);
    } else if (m_Out.WithoutLfe() == MaskOf(FC)) {
      MixToMono(FC);
    } else {
      MixFronts();
      MixSurrounds();
    }
  }

  // Whether the rules apply, and leave out none of the input's `speakers`.
  bool Cover(uint32_t speakers) const { return m_Handled && (speakers & ~m_Heard) == 0; }

  const ChannelMatrix& Matrix() const { return m_Matrix; }

 private:
  // Does nothing unless the output has `to` and the input has `from`.
  void Set(Speaker to, Speaker from, double share) {
    if (!m_Out.Has(to) || !m_In.Has(from)) return;
    m_Matrix[ChannelOf(m_Out.Mask, to)][ChannelOf(m_In.Mask, from)] = share;
    m_Heard |= MaskOf(from);
    m_Handled = m_Handled || HasSpeaker(MainSpeakers, to);
  }

  void Set(Speaker to, Pair from, double share) { Set({to, to}, from, share); }
  void Set(Pair to, Speaker from, double share) { Set(to, {from, from}, share); }

  void Set(Pair to, Pair from, double share) {
    Set(to.Left, from.Left, share);
    Set(to.Right, from.Right, share);
  }

  bool SidesMove() const { return m_In.Has(Sides) && !m_Out.Has(Sides); }

  // Formats differ on whether the one surround pair is at the back or at the sides.
  bool BacksMoveToSides() const {
    const bool backCentreIsFree = m_Out.Has(BC) && !m_In.Has(BC);
    return m_In.Has(Backs) && !m_Out.HasAny(Backs) && m_Out.Has(Sides) && !backCentreIsFree;
  }

  // Returns whether any speaker was missing.
  bool CopyFronts() {
    if (!m_In.Has(FL)) return false;
    const uint32_t takenBySides = SidesMove() ? MaskOf(BL, BR, BC) : 0;
    const uint32_t takenByBacks = BacksMoveToSides() ? MaskOf(SL, SR) : 0;
    const Layout missing = {m_Out.Mask & ~m_In.Mask & ~takenBySides & ~takenByBacks};
    const Pair fronts = m_In.Has(FR) ? Fronts : Pair{FL, FL};
    for (const Speaker centre : {FC, BC}) {
      if (missing.Has(centre)) Set(centre, fronts, m_In.Has(FR) ? Minus3Db : 1);
    }
    for (const Pair pair : {Backs, Sides}) {
      if (missing.HasAny(pair)) Set(pair, fronts, 1);
    }
    return missing.Has(FC) || missing.HasRear() || missing.HasAny(Sides);
  }

  void MixToMono(Speaker mono) {
    for (const Pair pair : {Fronts, Backs, Sides}) {
      if (m_In.Has(pair)) Set(mono, pair, Minus3Db);
    }
    Set(mono, BC, Minus3Db);
    if (mono == FL) Set(FL, FC, Plus3Db);
    if (mono == FC) Set(FC, FL, Minus3Db);
  }

  void MixFronts() {
    if (m_In.Has(FL) && !m_In.Has(FR)) {
      if (m_Out.Has(Fronts)) Set(Fronts, FL, Minus3Db);
      Set(FC, FL, Minus3Db);
    } else {
      if (m_Out.Has(Fronts) && !m_Out.Has(FC)) Set(Fronts, FC, Minus3Db);
      if (m_In.Has(Fronts) && !m_In.Has(FC)) Set(FC, Fronts, Minus3Db);
    }
  }

  void MixSurrounds() {
    if (m_In.Has(BC) && !m_Out.Has(BC)) MoveBackCentre();
    if (m_In.Has(Backs)) MoveBacks();
    MoveSides();
    if (!m_In.HasRear() && !SidesMove() && m_In.Has(FL)) SynthesizeSurrounds();
  }

  void MoveBackCentre() {
    if (!m_Out.HasRear() && !m_Out.Has(Sides)) {
      // In opposite phase, which a matrix decoder steers back to the rear.
      Set(FL, BC, -Minus3Db);
      Set(FR, BC, Minus3Db);
      return;
    }
    for (const Pair pair : {Backs, Sides}) {
      if (m_Out.Has(pair)) Set(pair, BC, Minus3Db);
    }
  }

  void MoveBacks() {
    if (BacksMoveToSides()) {
      Set(Sides, Backs, 1);
    } else if (!m_Out.HasAny(Backs)) {
      Fold(Backs);
    } else if (m_Out.Has(Sides) && !m_In.Has(BC) && !m_In.Has(Sides)) {
      Set(Sides, Backs, 1);  // as well as in their own speakers
    }
  }

  void MoveSides() {
    if (!SidesMove()) return;
    if (m_Out.Has(Backs)) {
      Set(Backs, Sides, 1);
    } else {
      Fold(Sides);
    }
  }

  // Places a surround pair in an output that has no back pair.
  void Fold(Pair pair) {
    if (m_Out.Has(BC)) {
      Set(BC, pair, Minus3Db);
    } else {
      Set(Fronts, pair, 1);
    }
  }

  // Surround is what the fronts do not have in common. A single front is simply copied.
  void SynthesizeSurrounds() {
    const bool stereo = m_In.Has(FR);
    const auto synthesize = [&](Pair pair, double share) {
      Set(pair, stereo ? Fronts : Pair{FL, FL}, stereo ? share : 1);
      if (stereo) Set(pair, Pair{FR, FL}, -share / 2);
    };
    if (m_Out.Has(BC)) {
      Set(BC, FL, stereo ? Plus2Db : 1);
      Set(BC, FR, -Plus2Db);
    } else if (m_Out.Has(Backs)) {
      synthesize(Backs, Plus1Db);
      if (m_Out.Has(Sides) && !m_In.Has(Sides)) synthesize(Sides, 1);
    }
  }

  Layout m_In;
  Layout m_Out;
  ChannelMatrix m_Matrix{};
  uint32_t m_Heard = 0;
  bool m_Handled = false;
};

// Every speaker gets the mean of the input, with a bias towards its own channel. The shares add up
// to 1, and are then rounded to hundredths.
ChannelMatrix GeneralMatrix(const LayoutPair& layouts) {
  constexpr double Bias = 0.3;
  const int inputs = CountSpeakers(layouts.Input);
  ChannelMatrix matrix{};
  ForEachSpeaker(layouts.Output, [&](Speaker to, int output) {
    const bool biased = inputs > 1 && HasSpeaker(layouts.Input, to);
    ForEachSpeaker(layouts.Input, [&](Speaker from, int input) {
      const double bias = !biased ? 0 : from == to ? Bias : -Bias / (inputs - 1);
      matrix[output][input] = std::trunc((1.0 / inputs + bias) * 100 + 0.5) / 100;
    });
  });
  return matrix;
}

bool NamesItsChannels(const PcmFormat& format) {
  return CountSpeakers(format.ChannelMask) == format.Channels;
}

uint32_t SpeakersOf(const PcmFormat& format) {
  return NamesItsChannels(format) ? format.ChannelMask & AllSpeakers : (1u << format.Channels) - 1;
}

}  // namespace

LayoutPair LayoutPair::Of(const PcmFormat& input, const PcmFormat& output) {
  const bool named = NamesItsChannels(input) && NamesItsChannels(output);
  const bool keepOrder = input.Channels == output.Channels && (input.Channels == 1 || !named);
  return {SpeakersOf(keepOrder ? output : input), SpeakersOf(output), !named};
}

ChannelMatrix BuildChannelMatrix(const LayoutPair& layouts, bool asIs) {
  // The rules may drop a speaker such as the LFE, but only where they know that it is one.
  const uint32_t sides = Layout{layouts.Input}.Has(Sides) ? MaskOf(SL, SR) : 0;
  const LayoutRules rules(layouts, asIs);
  return rules.Cover(layouts.IsGuessed ? layouts.Input : sides) ? rules.Matrix()
                                                                : GeneralMatrix(layouts);
}

}  // namespace tonvert::PCM_CODEC
