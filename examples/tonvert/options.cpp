/*
 * Turns the argument list into an Options value. ParseOptions tells file names from options and
 * pairs each option with its value, Store finds the field by the option's name, and the methods of
 * Option convert the text or throw a Failure that quotes it. Only limits that hold for any output
 * are applied here; what depends on the format, such as the scale of --quality, is left to the
 * code that sets the format.
 */
#include "options.h"

#include <tonvert4/parameters.h>

#include <algorithm>
#include <charconv>
#include <string_view>
#include <utility>

#include "chunk_header.h"
#include "containers.h"
#include "failure.h"

namespace tonvert::sample {

// The defaults quoted here live elsewhere and must change together with this text: the chunk size
// in Options, the qualities in SetVorbis and SetMusepack.
const char* const Usage = R"(Usage: tonvert [options] INPUT OUTPUT

Converts audio. The extensions choose the kinds of file:
  .wav .mp3 .mp2 .aac .ac3 .flac .ogg .mpc .amr, and as input also .dts .mlp

  --format NAME     what a .wav output holds: pcm (default), pcm-be, lpcm, alaw, ulaw,
                    msadpcm, ima, ima-qt, vox, g721, g723, g726, g729, gsm or alac
  --rate HZ         sample rate   \
  --channels N      channel count  > default: the input's, or the nearest that the output allows
  --bits N          bit depth     /
                    For g723 (3 or 5) and g726 (2 to 5), --bits is the width of a code.
  --bitrate KBPS    for .mp3, .mp2, .aac, .ac3 and .ogg
  --quality Q       a variable bit rate: .mp3 0 (best) to 9, .ogg -1 to 10 (best; default 4),
                    .mpc 0 to 10 (best; default 5)
  --mode N          for .amr: 0 to 7 at 8000 Hz, 0 to 8 at 16000 Hz (default: the highest)
  --chunk BYTES     how much input the converter gets at a time (default 32768)
  --set NAME=VALUE  a named parameter: true, false, an integer, or A:B for a pair, such as
                    HighQualityResampling=true or ChannelsConfigDbGain=0x3:86; may be repeated
  --help            show this text
)";

namespace {

constexpr int32_t MaxRate = 10'000'000;
constexpr int32_t MaxChannels = 18;
constexpr int32_t MaxBits = 32;
// In kbit/s. Times 1000 it is 100,000,000, which still fits into 32 bits.
constexpr int32_t MaxBitrate = 100'000;

// The whole text must be the number, so an empty text, 44100Hz and +5 give nothing, as does a
// value that T cannot hold. The base is a pack because from_chars takes none for a double.
template <class T, class... Base>
std::optional<T> ToNumber(std::string_view text, Base... base) {
  T number{};
  const char* const end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, number, base...);
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return number;
}

// Decimal, or hexadecimal as channel masks usually are.
std::optional<int32_t> ToInteger(std::string_view text) {
  // from_chars does not accept the 0x prefix. 0x3F gives 63, but 0x80000000 gives nothing, being
  // too large for an int32_t.
  return text.starts_with("0x") ? ToNumber<int32_t>(text.substr(2), 16) : ToNumber<int32_t>(text);
}

struct Option {
  std::string Name;
  std::string Value;

  [[noreturn]] void Reject(const std::string& expected) const {
    throw Failure(Name + " takes " + expected + ", not '" + Value + "'");
  }

  int32_t Integer(int32_t lowest, int32_t highest) const {
    const auto number = ToInteger(Value);
    if (number && *number >= lowest && *number <= highest) return *number;
    Reject("a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest));
  }

  double Real() const {
    if (const auto number = ToNumber<double>(Value)) return *number;
    Reject("a number");
  }

  NamedParameter Parameter() const {
    if (const size_t equals = Value.find('='); equals != Value.npos && equals > 0) {
      const std::string name = Value.substr(0, equals);
      const std::string text = Value.substr(equals + 1);
      // The text alone decides the type: true is a flag, but 1 is an integer.
      if (text == "true" || text == "false") return {name, text == "true"};

      const size_t colon = text.find(':');
      const auto first = ToInteger(text.substr(0, colon));
      if (first && colon == text.npos) return {name, *first};
      // Without a colon, colon + 1 wraps to 0 and the same text fails once more, which leads to
      // Reject.
      const auto second = ToInteger(text.substr(colon + 1));
      // 0x3:86 becomes 3 * 2^32 + 86 = 12884901974. The cast keeps a negative second number from
      // filling the upper half with ones.
      if (first && second) return {name, int64_t{*first} << 32 | static_cast<uint32_t>(*second)};
    }
    Reject("NAME=true, NAME=false, NAME=INTEGER or NAME=A:B");
  }
};

void Store(const Option& option, Options& options) {
  if (option.Name == "--format") {
    options.Format = option.Value;
  } else if (option.Name == "--rate") {
    options.Rate = option.Integer(1, MaxRate);
  } else if (option.Name == "--channels") {
    options.Channels = option.Integer(1, MaxChannels);
  } else if (option.Name == "--bits") {
    options.Bits = option.Integer(1, MaxBits);
  } else if (option.Name == "--bitrate") {
    options.Bitrate = option.Integer(1, MaxBitrate);
  } else if (option.Name == "--quality") {
    options.Quality = option.Real();
  } else if (option.Name == "--mode") {
    // The output's rate is not settled yet, so the limit is that of the wide band.
    options.Mode = option.Integer(0, WideBand.HighestMode);
  } else if (option.Name == "--chunk") {
    options.ChunkSize = static_cast<size_t>(option.Integer(1, MaxChunkSize));
  } else if (option.Name == "--set") {
    NamedParameter parameter = option.Parameter();
    // The converter would ignore it, and the user would never learn of a typing error.
    if (std::ranges::find(SetterParameterNames, parameter.Name) == SetterParameterNames.end()) {
      throw Failure("--set: no parameter is called " + parameter.Name +
                    " (names are case-sensitive)");
    }
    // Repeats add up here, in the order given; for the other options the last one wins.
    options.Parameters.push_back(std::move(parameter));
  } else {
    throw Failure("unknown option " + option.Name + " (see --help)");
  }
}

}  // namespace

Options ParseOptions(std::span<char* const> arguments) {
  Options options;
  std::vector<std::filesystem::path> files;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      // Returns at once, so that help needs no file names.
      options.Help = true;
      return options;
    }
    // A file name that starts with a dash has to be given with a path, as in ./-a.wav.
    if (!argument.starts_with('-')) {
      files.emplace_back(argument);
    } else if (const size_t equals = argument.find('='); equals != argument.npos) {
      // Splits at the first equals sign, so --set=A=1 leaves A=1 as the value.
      Store({argument.substr(0, equals), argument.substr(equals + 1)}, options);
    } else {
      // The next argument is the value even if it starts with a dash, as in --quality -1. A
      // missing one counts as empty.
      Store({argument, ++i < arguments.size() ? arguments[i] : ""}, options);
    }
  }
  if (files.size() != 2) throw Failure("expected one INPUT and one OUTPUT (see --help)");
  options.Input = files[0];
  options.Output = files[1];
  return options;
}

}  // namespace tonvert::sample
