/*
 * Makes the pseudo-random values of the dither, each generator turning the fractions of
 * RandomNumber into a distribution of its own. The state starts from a constant, so a new
 * generator repeats the same sequence. ColoredRandom sends Gaussian values through a recursive
 * filter chosen by sample rate.
 */
#include "pcm/dither_noise.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tonvert::PCM_CODEC::DITHERNG {

// A linear congruential generator that relies on unsigned wrapping modulo 2^32. State 0 gives 0
// and state 4294967295 gives 1. The divisor is odd, so no state gives one half.
double RandomNumber::NextFraction() {
  constexpr uint32_t Multiplier = 140359821;
  m_State = m_State * Multiplier + 1;
  return m_State / double{std::numeric_limits<uint32_t>::max()};
}

double UniformRandom::Next() {
  const double first = NextFraction();
  return first + NextFraction() - 1;
}

// Returns the smaller fraction, with a sign that tells which came first: 0.3 then 0.8 gives 0.3,
// while 0.8 then 0.3 gives -0.3.
double TriangleRandom::Next() {
  const double first = NextFraction();
  const double second = NextFraction();
  return second > first ? first : -second;
}

// The polar method. The radius is never 0, because no fraction is exactly one half.
double GaussRandom::Next() {
  for (;;) {
    const double x = 2 * NextFraction() - 1;
    const double y = 2 * NextFraction() - 1;
    const double radiusSquared = x * x + y * y;
    // Points outside the unit circle are drawn again, so the number of fractions used varies.
    // Inside it the logarithm is at most 0, which keeps the root real.
    if (radiusSquared <= 1) return x * std::sqrt(-2 * std::log(radiusSquared) / radiusSquared);
  }
}

struct ColoredRandom::HighPass {
  int32_t LowestRate;
  std::array<double, Order> Feedback;
  std::array<double, Order + 1> Forward;
};

void ColoredRandom::SetSampleRate(int32_t sampleRate) {
  // Static because m_HighPass keeps pointing into it. The first match wins, so the rates must fall
  // from row to row: 100000 takes the row of 96000, and 48000 the last.
  static constexpr HighPass HighPasses[] = {
      {384000,
       {-4.641939229489662, 9.349500533529495, -10.466994516842435, 6.927098540384701,
        -2.603069352988616, 0.443555590931599},
       {0.403506756381572, -2.374405006386153, 5.867506962258728, -7.793209270722348,
        5.867506962258704, -2.374405006386133, 0.403506756381567}},
      {352800,
       {-4.499248368494582, 8.850223636186996, -9.739288852203094, 6.391483057685792,
        -2.410870633298861, 0.420572099322781},
       {0.381429442342256, -2.236307786799697, 5.514290809420275, -7.318812055480535,
        5.514290809420257, -2.236307786799682, 0.381429442342252}},
      {192000,
       {-2.978821630466128, 4.577114965208674, -4.136828406561367, 2.585875722527048,
        -1.065727786562233, 0.307793878708116},
       {0.207765912421253, -1.149270512362719, 2.739513500198506, -3.595728314939432,
        2.739513500198507, -1.14927051236272, 0.207765912421253}},
      {176400,
       {-2.680172232805095, 3.964176542092563, -3.410630244497322, 2.150297027784583,
        -0.892287944945475, 0.302512317038696},
       {0.183930103386938, -1.001182972690989, 2.364796729497082, -3.094653706732169,
        2.364796729497078, -1.001182972690986, 0.183930103386937}},
      {96000,
       {0.335751105596555, 1.750775366776665, 0.894426457829767, 1.181271405663957,
        0.474775824378595, 0.358834106687077},
       {0.049861545851769, -0.201119275435848, 0.409311937569053, -0.510110948491673,
        0.409311937569053, -0.201119275435849, 0.049861545851769}},
      {88200,
       {0.89143107001295, 2.083576014969462, 1.614467774307858, 1.532145432650785,
        0.742241282621667, 0.381241872538008},
       {0.038307500869172, -0.139642293442333, 0.273272338283193, -0.335627742080925,
        0.273272338283194, -0.139642293442333, 0.038307500869172}},
      {0,
       {3.949477415633611, 7.658600495925644, 8.892695113540098, 6.478092136578558,
        2.803797491223221, 0.573652073890407},
       {0.006579161333725, -0.001289437186538, 0.012655499535795, -0.004525591460994,
        0.012655499535795, -0.001289437186538, 0.006579161333725}},
  };
  m_HighPass = std::ranges::find_if(
      HighPasses, [&](const HighPass& filter) { return sampleRate >= filter.LowestRate; });
  for (size_t i = 0; i < Order; ++i) Next();  // fills the history
}

// The history holds the filter's inner values, neither input nor output, so one array serves both
// sums. Each inner value is a Gaussian one less the feedback. The output needs the history as it
// was, so the shift comes last.
double ColoredRandom::Next() {
  double feedback = 0;
  for (size_t i = 0; i < Order; ++i) feedback += m_HighPass->Feedback[i] * m_History[i];
  const double newest = GaussRandom::Next() - feedback;

  double value = m_HighPass->Forward[0] * newest;
  for (size_t i = 0; i < Order; ++i) value += m_HighPass->Forward[i + 1] * m_History[i];
  std::shift_right(m_History.begin(), m_History.end(), 1);
  m_History[0] = newest;
  return value;
}

}  // namespace tonvert::PCM_CODEC::DITHERNG
