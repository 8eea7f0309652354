/*
 * Owns the audio device in a function-local static; when Audio() finds it empty, at first or after
 * SetAudio(nullptr), it creates the silent device and keeps it.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/SilentAudioDevice.h"

namespace bs {

namespace {
std::unique_ptr<AudioDevice>& Installed() {
  static std::unique_ptr<AudioDevice> device;
  return device;
}
}  // namespace

AudioDevice& Audio() {
  auto& device = Installed();
  if (!device) device = std::make_unique<SilentAudioDevice>();
  return *device;
}

std::unique_ptr<AudioDevice> SetAudio(std::unique_ptr<AudioDevice> device) {
  auto previous = std::move(Installed());
  Installed() = std::move(device);
  return previous;
}

}  // namespace bs
