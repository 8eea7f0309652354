#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Input.h"

namespace bs {

class GameHost;
class ScriptRunner;

// Writes a run as an automation script that replays it (docs/automation.md, "Recording a
// session"): a header with the seed and the wall clock's start, then every input event pushed
// from outside the game (the window's mouse and keys, or a script's input commands) under an
// `at frame N` line naming the frame it reached the game in, and a script's lines that change the
// game other than through input (set pref, ads). Events that the game pushes for itself while a
// frame runs (the Space key's swipe) are left out: the replay makes them again. Each line is
// flushed as it is written, so a run that is killed keeps what it had done; the last line, written
// when the recorder goes, counts the frames the run ended after.
class SessionRecorder {
 public:
  struct Header {
    std::uint64_t seed = 0;
    LocalDateTime now;
    // A window's interstitials wait for their close button; a headless run's close themselves.
    bool window = false;
    // Flags of the run that change the game, written into the replay line of the comment.
    std::string flags;
  };

  // Opens the file (missing folders are made); check ok() before use.
  SessionRecorder(const std::filesystem::path& file, const Header& header);
  ~SessionRecorder();
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  bool ok() const { return out_.good(); }
  const std::string& error() const { return error_; }

  // Listens to the host's input (and to the script's lines, when there is one) until Detach.
  void Attach(GameHost& host, ScriptRunner* script);
  void Detach();

  // The script commands a recording keeps: those that change the game without input.
  static bool Kept(std::string_view command);

 private:
  void OnInput(const Input::Event& event);
  void At(long frame);
  void Write(const std::string& line);

  std::ofstream out_;
  std::string error_;
  GameHost* host_ = nullptr;
  ScriptRunner* script_ = nullptr;
  long lastFrame_ = -1;
  bool pointerDown_ = false;
};

}  // namespace bs
