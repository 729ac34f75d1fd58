// The records of libogg and libvorbis, which point at each other and so must stay where they are.
#pragma once

#include <vorbis/codec.h>

namespace tonvert {

// Starts out zeroed, which the libraries' clear functions accept.
template <class Record, auto Clear>
struct Cleared : Record {
  Cleared() : Record{} {}
  Cleared(const Cleared&) = delete;
  Cleared& operator=(const Cleared&) = delete;
  ~Cleared() { Clear(this); }
};

using OggStreamState = Cleared<ogg_stream_state, ogg_stream_clear>;

// In the order of their use; each is cleared before those that it points at.
struct VorbisState {
  VorbisState() { vorbis_info_init(&Info); }

  Cleared<vorbis_info, vorbis_info_clear> Info;
  Cleared<vorbis_comment, vorbis_comment_clear> Comment;
  Cleared<vorbis_dsp_state, vorbis_dsp_clear> Dsp;
  Cleared<vorbis_block, vorbis_block_clear> Block;
};

}  // namespace tonvert
