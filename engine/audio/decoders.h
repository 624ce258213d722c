#pragma once
// The file readers behind open_stream(); internal to the audio module.
#include <cstdio>

#include "engine/audio/sound_source.h"

namespace eng::detail {

std::unique_ptr<SoundStream> open_wav(FileBytes bytes, std::string* error);
std::unique_ptr<SoundStream> open_vorbis(FileBytes bytes, std::string* error);
// Takes `file` (`size` bytes long) and closes it with the stream; samples are read from it as
// they are asked for.
std::unique_ptr<SoundStream> open_wav_file(std::FILE* file, size_t size, std::string* error);
// Takes `file` (positioned at the start of an Ogg stream) and closes it with the stream.
std::unique_ptr<SoundStream> open_vorbis_file(std::FILE* file, std::string* error);

}  // namespace eng::detail
