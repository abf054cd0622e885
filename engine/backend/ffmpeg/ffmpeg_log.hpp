#pragma once
// FFmpeg's own messages (errors only) as information lines of the engine log, so that a
// failed video can be explained without the libraries writing to the terminal.
namespace engine::ffmpeg {

// Once per process; every decoder asks for it.
void ForwardLibraryLog();

}  // namespace engine::ffmpeg
