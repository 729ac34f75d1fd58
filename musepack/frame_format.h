// The shape of a Musepack frame and the facts of its fields, for both directions.
#pragma once

#include <array>
#include <cstdint>

namespace tonvert::MPC {

// A frame holds 36 samples in each of 32 subbands, in three blocks with a scale factor each.
inline constexpr int ChannelCount = 2;
inline constexpr int BandCount = 32;
inline constexpr int BlockCount = 3;
inline constexpr int BlockSamples = 12;
inline constexpr int BandSamples = BlockCount * BlockSamples;
inline constexpr int FrameSamples = BandCount * BandSamples;

template <class T>
using PerChannel = std::array<T, ChannelCount>;

template <class T>
using PerBand = std::array<T, BandCount>;

// A stream is a row of little-endian words, each filled from its top bit down. Nothing is aligned.
inline constexpr int WordBits = 32;

// The field before each frame, which counts the bits of the frame's body.
inline constexpr int FrameLengthBits = 20;

// A band of resolution 0 is silent, and one of NoiseResolution is filled with noise by the decoder.
// Samples have Huffman codes up to MaxHuffmanResolution, and `resolution - 1` plain bits above.
inline constexpr int NoiseResolution = -1;
inline constexpr int MaxHuffmanResolution = 7;
inline constexpr int MaxResolution = 17;

// By resolution: samples run from minus to plus this value. Plain bits hold sample plus offset.
inline constexpr std::array<int32_t, MaxResolution + 1> QuantizerOffset = {
    0, 1, 2, 3, 4, 7, 15, 31, 63, 127, 255, 511, 1023, 2047, 4095, 8191, 16383, 32767};

// The lowest resolutions code several samples at once: with their offset added, they are the
// digits of one number, the first sample the lowest.
constexpr int SamplesPerCode(int resolution) { return resolution <= 2 ? 4 - resolution : 1; }

// Resolutions and scale-factor indices are sent as differences. After an escape comes the value.
inline constexpr int ResolutionEscape = 4;
inline constexpr int ResolutionBits = 4;
inline constexpr int ScaleFactorEscape = 8;
inline constexpr int ScaleFactorBits = 7;
inline constexpr int ScaleFactorBitsVersion7 = 6;

// The bit of a scale-factor pattern that says that block 1 or 2 repeats the index before it.
constexpr int RepeatFlag(int block) { return 1 << (BlockCount - 1 - block); }

inline constexpr int ScaleFactorCount = 1 << ScaleFactorBits;

// The scale factor of version 0xF7: 2^(index / 4 - 30).
constexpr float ScaleFactorOf(int index) {
  constexpr std::array<double, 4> Steps = {1, 1.189207115002721, 1.4142135623730951,
                                           1.681792830507429};
  constexpr int OctavesBelowOne = 32;  // leaves room for the decoder's indices below 0
  const auto octave = static_cast<double>(uint64_t{1} << ((index >> 2) + OctavesBelowOne - 30));
  return static_cast<float>(Steps[index & 3] * octave / (uint64_t{1} << OctavesBelowOne));
}

}  // namespace tonvert::MPC
